/*
 * Turns form values into their stored texts and back, and works out the values for a new report
 * and for stock booking. The two lists are each kept as one text: the join functions write it and
 * the split functions read it, so their separators must stay matched. For booking, namesAddedSince
 * tells which parts are new and takeOnePiece gives the changed stock row. The functions work on
 * their arguments alone and return new values; storing a result is left to the caller.
 */
#include "zevaruvu_repair_report_rules.h"

#include "models/data_info.h"
#include "platform/core/number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

namespace zevaruvu_report {

namespace {

std::string withoutBrackets(std::string text)
{
    std::erase_if(text, [](char c) { return c == '[' || c == ']'; });
    return text;
}

std::string joined(const std::vector<std::string>& items, std::string_view suffix)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += items[i];
        text += suffix;
    }
    return withoutBrackets(std::move(text));
}

// Gives at least one piece, even for an empty text, which is why splitPartNames may call back() on
// the result. The separator must not be empty, or the search would never move forward.
std::vector<std::string> splitAt(std::string_view text, std::string_view separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::string lower(std::string_view text)
{
    std::string result(text);
    // Taken as unsigned char because std::tolower is undefined for negative values, which bytes
    // above 127 can be in a plain char.
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

std::optional<long long> wholeNumber(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // std::from_chars does not accept a leading plus, so it is stepped over: " +12 " gives 12.
    if (*begin == '+')
        ++begin;
    long long value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The number must reach the end of the trimmed text, so "12 pcs" gives nothing, and neither
    // does a number too large for long long.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

std::string doubleParse(std::string_view text)
{
    if (text.empty() || text == " ")
        return {};
    const std::optional<double> value = parseDecimal(std::string(text));
    if (!value)
        return std::string(text);
    return twoDecimalText(*value);
}

std::string faultString(std::string_view text)
{
    return withoutBrackets(std::string(text));
}

std::string joinDisplayAlarms(const std::vector<std::string>& alarms)
{
    return joined(alarms, "");
}

std::vector<std::string> splitDisplayAlarms(std::string_view stored)
{
    // Without this, splitAt would turn an empty text into a list of one empty alarm.
    if (stored.empty())
        return {};
    return splitAt(stored, ", ");
}

std::string joinPartNames(const std::vector<std::string>& parts)
{
    return joined(parts, "+");
}

std::vector<std::string> splitPartNames(std::string_view stored)
{
    if (stored.empty())
        return {};
    // "Fan+, Fuse+" splits into "Fan" and "Fuse+", and the plus left on the last piece is removed
    // below. Splitting at the plus as well keeps a name such as "Fan, large" whole.
    std::vector<std::string> parts = splitAt(stored, "+, ");
    std::string& last = parts.back();
    if (!last.empty() && last.back() == '+')
        last.pop_back();
    return parts;
}

std::vector<std::string> namesAddedSince(
    const std::vector<std::string>& current, const std::vector<std::string>& booked)
{
    std::map<std::string, int> unaccounted;
    for (const std::string& name : booked)
        ++unaccounted[name];
    std::vector<std::string> added;
    for (const std::string& name : current) {
        // Each booked entry covers one current entry. With Fan booked once and Fan, Fan, Fuse
        // current, the first Fan uses up the count, and the second Fan and Fuse are returned.
        auto it = unaccounted.find(name);
        if (it != unaccounted.end() && it->second > 0)
            --it->second;
        else
            added.push_back(name);
    }
    return added;
}

std::vector<InventoryPartExcelDataModel> partChoices(
    const std::vector<InventoryPartExcelDataModel>& stock, std::string_view make)
{
    const std::string wanted = lower(make);
    std::vector<InventoryPartExcelDataModel> choices;
    // An empty make is found in every text, so it returns the whole stock, rows without a
    // manufacturer included.
    for (const auto& row : stock)
        if (lower(row.manufacturer.value_or("")).find(wanted) != std::string::npos)
            choices.push_back(row);
    return choices;
}

std::optional<InventoryPartExcelDataModel> takeOnePiece(const InventoryPartExcelDataModel& row)
{
    const std::optional<long long> count = wholeNumber(row.targetQty.value_or(""));
    if (!count)
        return std::nullopt;
    const std::string total = row.totalPrice.value_or("");
    const std::string piece = row.pricePerPiece.value_or("");
    std::optional<double> totalValue;
    std::optional<double> pieceValue;
    // An empty price is allowed and leaves its value unset; only a non-empty text that fails to
    // parse stops the booking. Both checks come before the row is copied and changed.
    if (!total.empty() && !(totalValue = parseDecimal(total)))
        return std::nullopt;
    if (!piece.empty() && !(pieceValue = parseDecimal(piece)))
        return std::nullopt;

    InventoryPartExcelDataModel booked = row;
    const long long left = *count - 1;
    booked.targetQty = std::to_string(left);
    // With either price missing the total stays as it was. When no piece is left it becomes 0
    // outright, so a total of 10.01 with a piece price of 10.00 does not leave 0.01 behind.
    if (totalValue && pieceValue)
        // Two decimals, as the stock import writes the total: one column, one form.
        booked.totalPrice = twoDecimalText(left > 0 ? *totalValue - *pieceValue : 0.0);
    return booked;
}

Prefill prefill(const std::optional<TempDataModel>& reading, const std::optional<DataInfo>& manifest,
    const std::string& containerNumber)
{
    const auto& r = reading ? *reading : TempDataModel {};
    const auto& m = manifest ? *manifest : DataInfo {};
    // The reading row wins when it exists at all; its absent values leave the field empty.
    auto pick = [&](const std::optional<std::string>& fromReading, const std::optional<std::string>& fromManifest) {
        if (reading)
            return fromReading.value_or("");
        if (manifest)
            return fromManifest.value_or("");
        return std::string();
    };
    Prefill values;
    // Chosen apart from pick because the fallback differs: the number passed in is used only when
    // neither row exists. A row that exists without its own number gives an empty text.
    values.containerNo
        = reading ? r.containerNo.value_or("") : (manifest ? m.containerNumber.value_or("") : containerNumber);
    values.pol = pick(r.POL, m.portOfOrigin);
    values.pod = pick(r.POD, m.portOfDestination);
    values.commodity = pick(r.commodity, m.nameOfCargo);
    values.temp = pick(r.loadingTemp, m.temp);
    values.freshAir = pick(r.freshAir, m.ventCbm);
    values.o2set = pick(r.O2set, m.o2);
    values.co2set = pick(r.CO2set, m.c02);
    return values;
}

} // namespace zevaruvu_report
