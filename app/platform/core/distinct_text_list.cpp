#include "platform/core/distinct_text_list.h"

DistinctTextList::DistinctTextList(std::initializer_list<std::string> texts)
{
    for (const std::string& text : texts)
        append(text);
}

bool DistinctTextList::append(std::string text)
{
    if (!index_.insert(text).second)
        return false;
    texts_.push_back(std::move(text));
    return true;
}

void DistinctTextList::appendAll(DistinctTextList other)
{
    if (texts_.empty()) {
        *this = std::move(other);
        return;
    }
    for (std::string& text : other.texts_)
        append(std::move(text));
}

void DistinctTextList::clear()
{
    texts_.clear();
    index_.clear();
}
