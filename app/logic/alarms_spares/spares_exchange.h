#pragma once

#include "common/store/spare_part_key.h"
#include "models/inventory_part_excel_data_model.h"
#include "models/inventory_part_use_by_user_model.h"

#include <optional>
#include <string>
#include <vector>

// The spares sheets as data: what the inventory workbook and the exchange workbook write, and how an
// exchange workbook read from another installation becomes imported parts and uses.
namespace spares_exchange {

// A cell to write: a text, or nothing when the cell is left out.
using WrittenCell = std::optional<std::string>;

struct WrittenSheet {
    std::string name;
    std::vector<std::string> headers;
    std::vector<std::vector<WrittenCell>> rows;
};

// A cell as read: missing (no cell), present without a value, or a value's text.
using ReadCell = std::optional<std::optional<std::string>>;
using ReadRow = std::vector<ReadCell>;

struct ReadSheet {
    std::string name;
    // Each row padded to the sheet's widest row.
    std::vector<ReadRow> rows;
};

inline constexpr const char* partSheetName = "Inventory Part";
inline constexpr const char* useSheetName = "Use Inventory Part";
inline constexpr const char* inventorySheetName = "Sheet1";

// The nine stock columns, A to I, shared by the inventory workbook and the exchange workbook.
const std::vector<std::string>& stockSheetHeaders();
// One stock row: nine text cells, an absent value as the empty text.
std::vector<WrittenCell> stockSheetRow(const InventoryPartExcelDataModel& line);
const std::vector<std::string>& useSheetHeaders();
// One use row: seven cells; "UsePart" is left out when the use has no count.
std::vector<WrittenCell> inventoryPartUseDataRows(const InventoryPartUseByUserModel& use);

// The inventory workbook's one sheet.
WrittenSheet inventorySheet(const std::vector<InventoryPartExcelDataModel>& stock);
// The exchange workbook's two sheets, parts first.
std::vector<WrittenSheet> exchangeSheets(
    const std::vector<InventoryPartExcelDataModel>& stock, const std::vector<InventoryPartUseByUserModel>& uses);

struct ImportedSpares {
    std::vector<InventoryPartExcelDataModel> parts;
    std::vector<InventoryPartUseByUserModel> uses;
};

// Reads the part sheet (named exactly "Inventory Part") and the use sheet (the last other sheet),
// from their second rows on. Throws std::runtime_error with the message to show for a missing cell
// or a quantity or price that is not a number.
ImportedSpares parseSparesExchange(const std::vector<ReadSheet>& sheets);

// The line of the dialog "Inventory Parts Used" for the use at `position` (from 1): "1) Fan  (F-1)". A
// part without a number is named with its make instead, so the same part of two makes is told apart:
// "2) Condenser fan motor (Carrier)".
std::string partUsedLine(std::size_t position, const InventoryPartUseByUserModel& use);

struct Recount {
    std::string targetQty;
    std::string totalPrice;
};
// The stock count after `uses` recorded uses of a line counted at `actualQty`, and its value at
// `pricePerPiece`; nothing when the line's count or price cannot be read.
std::optional<Recount> recount(
    const std::optional<std::string>& actualQty, const std::optional<std::string>& pricePerPiece, std::size_t uses);

} // namespace spares_exchange
