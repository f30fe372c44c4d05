/*
 * Keeps distinct texts in insertion order beside a hash table of their positions, both in one
 * block that copies of a list share. Changes to the texts or the table go through own(), which
 * copies a shared block first; clearing and moving just swap the pointer. The table's size is zero
 * or a power of two, and at least half its slots stay free, which ends each probe.
 */
#include "platform/core/distinct_text_list.h"

#include <functional>
#include <utility>

namespace {

std::size_t hashOf(std::string_view text)
{
    return std::hash<std::string_view> {}(text);
}

} // namespace

const std::shared_ptr<DistinctTextList::Data>& DistinctTextList::none()
{
    static const std::shared_ptr<Data> empty = std::make_shared<Data>();
    return empty;
}

DistinctTextList::DistinctTextList()
    : data_(none())
{
}

DistinctTextList::DistinctTextList(DistinctTextList&& other) noexcept
    : data_(std::exchange(other.data_, none()))
{
}

DistinctTextList& DistinctTextList::operator=(DistinctTextList&& other) noexcept
{
    if (this != &other)
        data_ = std::exchange(other.data_, none());
    return *this;
}

DistinctTextList::DistinctTextList(std::initializer_list<std::string> texts)
    : DistinctTextList()
{
    for (const std::string& text : texts)
        append(text);
}

// none() keeps a reference of its own, so the common empty block counts as shared and is copied
// before its first change.
DistinctTextList::Data& DistinctTextList::own()
{
    if (data_.use_count() > 1)
        data_ = std::make_shared<Data>(*data_);
    return *data_;
}

// Needs a table that is not empty. With 16 slots the mask is 15, so hash 37 starts at slot 5 and
// walks on, wrapping after 15, to the text or a free slot.
std::size_t DistinctTextList::slotOf(const Data& data, std::string_view text) const
{
    const std::size_t mask = data.positions.size() - 1;
    std::size_t slot = hashOf(text) & mask;
    while (data.positions[slot] != 0 && data.texts[data.positions[slot] - 1] != text)
        slot = (slot + 1) & mask;
    return slot;
}

// The texts are already distinct, so finding a free slot is enough and none are compared.
void DistinctTextList::rehash(Data& data, std::size_t slotCount)
{
    data.positions.assign(slotCount, 0);
    const std::size_t mask = slotCount - 1;
    for (std::size_t i = 0; i < data.texts.size(); ++i) {
        std::size_t slot = hashOf(data.texts[i]) & mask;
        while (data.positions[slot] != 0)
            slot = (slot + 1) & mask;
        data.positions[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

void DistinctTextList::reserve(std::size_t count)
{
    std::size_t positions = 16;
    while (positions < 2 * count)
        positions *= 2;
    if (positions <= data_->positions.size())
        return;
    Data& data = own();
    data.texts.reserve(count);
    rehash(data, positions);
}

bool DistinctTextList::contains(std::string_view text) const
{
    if (data_->positions.empty())
        return false;
    return data_->positions[slotOf(*data_, text)] != 0;
}

bool DistinctTextList::append(std::string text)
{
    if (contains(text))
        return false;
    Data& data = own();
    // Grows before the insert: a ninth text in 16 slots needs 18, so the table doubles to 32.
    if (2 * (data.texts.size() + 1) > data.positions.size())
        rehash(data, data.positions.empty() ? 16 : 2 * data.positions.size());
    data.texts.push_back(std::move(text));
    data.positions[slotOf(data, data.texts.back())] = static_cast<std::uint32_t>(data.texts.size());
    return true;
}

void DistinctTextList::appendAll(DistinctTextList other)
{
    if (empty()) {
        data_ = std::exchange(other.data_, none());
        return;
    }
    reserve(size() + other.size());
    // Texts may be moved out only when no other list shares the block; otherwise each is copied.
    const bool sole = other.data_.use_count() == 1;
    for (std::size_t i = 0; i < other.size(); ++i) {
        std::string& text = other.data_->texts[i];
        append(sole ? std::move(text) : std::string(text));
    }
}

void DistinctTextList::clear()
{
    data_ = none();
}
