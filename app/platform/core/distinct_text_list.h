#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <unordered_set>
#include <vector>

// Texts in the order they were first added, each once. Whether a text is listed is a hash look-up, not
// a walk: the home screen's mark lists hold every number of a manifest, and a manifest may have a
// million rows.
class DistinctTextList {
public:
    using value_type = std::string;
    using const_iterator = std::vector<std::string>::const_iterator;
    using iterator = const_iterator;

    DistinctTextList() = default;
    DistinctTextList(std::initializer_list<std::string> texts);

    // Adds the text at the end unless it is listed; true when it was added.
    bool append(std::string text);
    // Adds the texts of `other` that are not listed, in their order.
    void appendAll(DistinctTextList other);
    bool contains(const std::string& text) const { return index_.contains(text); }
    void clear();

    const std::vector<std::string>& values() const { return texts_; }
    std::size_t size() const { return texts_.size(); }
    bool empty() const { return texts_.empty(); }
    const_iterator begin() const { return texts_.begin(); }
    const_iterator end() const { return texts_.end(); }

    bool operator==(const DistinctTextList& other) const { return texts_ == other.texts_; }
    bool operator==(const std::vector<std::string>& texts) const { return texts_ == texts; }

private:
    std::vector<std::string> texts_;
    std::unordered_set<std::string> index_;
};
