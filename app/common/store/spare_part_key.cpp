/*
 * Decides which stock line a part belongs to and how that line is named to the user. `partLabel`
 * asks `partKey`, so the label shows a number exactly when the line is matched by number.
 */
#include "common/store/spare_part_key.h"

namespace spares_exchange {

std::optional<long long> wholeNumber(const std::string& text)
{
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return std::nullopt;
    const std::size_t end = text.find_last_not_of(" \t\r\n") + 1;
    std::string digits = text.substr(begin, end - begin);
    std::size_t start = (digits[0] == '+' || digits[0] == '-') ? 1 : 0;
    // A lone sign is refused. At most 18 digits, leading zeros included, always fit a `long long`,
    // so `stoll` cannot overflow. " -12 " gives -12, while "1 2" gives nothing.
    if (start == digits.size() || digits.size() - start > 18)
        return std::nullopt;
    for (std::size_t i = start; i < digits.size(); ++i)
        if (digits[i] < '0' || digits[i] > '9')
            return std::nullopt;
    return std::stoll(digits);
}

std::optional<PartKey> partKey(const std::optional<std::string>& manufacturer,
    const std::optional<std::string>& partName, const std::optional<std::string>& lastPartNumber)
{
    // A text of blanks counts as missing, but a given text enters the key untrimmed, so "A1" and
    // "A1 " are different parts.
    auto given = [](const std::optional<std::string>& text) {
        return text && text->find_first_not_of(" \t\r\n") != std::string::npos;
    };
    if (given(lastPartNumber))
        return PartKey { true, *lastPartNumber, {} };
    if (given(partName))
        return PartKey { false, manufacturer.value_or(""), *partName };
    return std::nullopt;
}

std::string partLabel(const InventoryPartExcelDataModel& line)
{
    const std::string name = line.partName.value_or("");
    const std::optional<PartKey> key = partKey(line.manufacturer, line.partName, line.lastPartNumber);
    if (key && key->byNumber)
        return name + " (" + key->first + ")";
    return line.manufacturer.value_or("").empty() ? name : name + " (" + *line.manufacturer + ")";
}

std::string belowZeroText(const std::vector<std::string>& lines)
{
    std::string text = "More uses recorded than pieces on board, the count is below zero: ";
    // The separator goes before each line but the first: "A, B".
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? ", " : "") + lines[i];
    return text;
}

} // namespace spares_exchange
