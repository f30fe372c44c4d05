/*
 * Text rules for checking, rounding and showing what the reading forms hold. doubleParse gives the
 * same empty text for a blank and for something that is no number, so isValidTempFormat must be
 * asked first wherever a bad entry has to be reported.
 */
#include "logic/containers/reading_numbers.h"

#include "platform/core/number_text.h"
#include "platform/core/trimmed_text.h"

#include <vector>

std::string doubleParse(const std::string& text)
{
    const std::string trimmed = trimmedText(text);
    if (trimmed.empty())
        return {};
    const auto value = parseDecimal(trimmed);
    return value ? twoDecimalText(*value) : std::string();
}

std::string formatTempVal(const std::string& text)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '/' || c == '|' || c == ':')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    // Exactly three parts are needed: "-18/-18" stays as it is, while "-18.0 / -18.0 / -18.0"
    // becomes "-18.0".
    if (parts.size() != 3)
        return text;
    const std::string first = trimmedText(parts[0]);
    if (trimmedText(parts[1]) != first || trimmedText(parts[2]) != first)
        return text;
    // The comparison trimmed only the ends; here inner blanks go too, so three parts of "- 18"
    // show as "-18".
    std::string withoutBlanks;
    for (char c : parts[0])
        if (!isBlankChar(c))
            withoutBlanks += c;
    return withoutBlanks;
}

bool isValidTempFormat(const std::string& text)
{
    const std::string trimmed = trimmedText(text);
    return trimmed.empty() || parseDecimal(trimmed).has_value();
}

std::string normalisedContainerNumber(const std::string& number)
{
    std::string result;
    for (char c : number)
        if (c != ' ' && c != '-')
            result += c;
    return result;
}

std::string pickerTimeText(int hour, int minute)
{
    return std::to_string(hour) + ":" + std::to_string(minute);
}
