#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Texts in the order they were first added, each once. Whether a text is listed is a hash look-up, not
// a walk: the home screen's mark lists hold every number of a manifest, and a manifest may have a
// million rows. The look-up table holds positions, not second copies of the texts, and copies of a list
// share its texts until one of them changes, so a worker can take the screen's list, merge into it and
// hand the result back without the window's thread copying a million texts.
class DistinctTextList {
public:
    using value_type = std::string;
    using const_iterator = std::vector<std::string>::const_iterator;
    using iterator = const_iterator;

    DistinctTextList();
    DistinctTextList(std::initializer_list<std::string> texts);
    DistinctTextList(const DistinctTextList&) = default;
    DistinctTextList& operator=(const DistinctTextList&) = default;
    // A list moved from is empty.
    DistinctTextList(DistinctTextList&& other) noexcept;
    DistinctTextList& operator=(DistinctTextList&& other) noexcept;

    // Adds the text at the end unless it is listed; true when it was added.
    bool append(std::string text);
    // Adds the texts of `other` that are not listed, in their order.
    void appendAll(DistinctTextList other);
    bool contains(std::string_view text) const;
    void clear();
    // Room for `count` texts in all, so that adding them does not grow the table step by step.
    void reserve(std::size_t count);

    const std::vector<std::string>& values() const { return data_->texts; }
    std::size_t size() const { return data_->texts.size(); }
    bool empty() const { return data_->texts.empty(); }
    const_iterator begin() const { return data_->texts.begin(); }
    const_iterator end() const { return data_->texts.end(); }
    // Changes whenever the texts do (a copy that shares them has the same one): a reader that kept it
    // can tell whether the list changed without comparing the texts.
    const void* identity() const { return data_.get(); }

    bool operator==(const DistinctTextList& other) const { return values() == other.values(); }
    bool operator==(const std::vector<std::string>& texts) const { return values() == texts; }

private:
    struct Data {
        std::vector<std::string> texts;
        // Open addressing: position + 1 of a text, 0 for a free slot; at most half the positions are used.
        std::vector<std::uint32_t> positions;
    };
    // The texts to change: a list shared with a copy is copied first.
    Data& own();
    std::size_t slotOf(const Data& data, std::string_view text) const;
    static void rehash(Data& data, std::size_t slotCount);
    // The one empty list every new or moved-from list starts from; the first change copies it.
    static const std::shared_ptr<Data>& none();

    std::shared_ptr<Data> data_;
};
