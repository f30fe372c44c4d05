/*
 * Moves two indexes inwards past the blanks at either end; in a text of blanks alone they meet,
 * which gives an empty string.
 */
#include "platform/core/trimmed_text.h"

bool isBlankChar(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string trimmedText(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlankChar(text[begin]))
        ++begin;
    while (end > begin && isBlankChar(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}
