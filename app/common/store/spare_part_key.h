#pragma once

#include "models/inventory_part_excel_data_model.h"

#include <compare>
#include <optional>
#include <string>
#include <vector>

// How a spare part is told apart from another, in the store and in the exchange files alike.
namespace spares_exchange {

// A whole number with an optional sign, blanks around it allowed; nothing otherwise.
std::optional<long long> wholeNumber(const std::string& text);

// Which stock line a part or a use belongs to: its part number, or, without one, its make and part
// name. A row with neither number nor name has no key, so it never takes another row's uses.
struct PartKey {
    bool byNumber = false;
    std::string first; // the number, or the make
    std::string second; // empty, or the part name
    auto operator<=>(const PartKey&) const = default;
};
std::optional<PartKey> partKey(const std::optional<std::string>& manufacturer,
    const std::optional<std::string>& partName, const std::optional<std::string>& lastPartNumber);
// How a stock line is named to the user: its part name with its number, or with its make when it has none.
std::string partLabel(const InventoryPartExcelDataModel& line);

// What the user is told of stock lines whose count went below zero (each named as partLabel with its count).
std::string belowZeroText(const std::vector<std::string>& lines);

} // namespace spares_exchange
