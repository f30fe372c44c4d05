/*
 * Turns stock lines and recorded uses into plain sheet data and reads such data back, with no file
 * or database access of its own. On the way out, exchangeSheets builds the part sheet through
 * inventorySheet and stockSheetRow, and the use sheet through inventoryPartUseDataRows. On the way
 * in, parseSparesExchange tells the sheets apart by name, takes each field by column index and
 * computes the total price itself. Headers are not checked on reading, so the header lists, the
 * row writers and the parser's indices must change together.
 */
#include "logic/alarms_spares/spares_exchange.h"

#include "common/helpers/common_data.h"
#include "platform/core/number_text.h"

#include <cmath>
#include <stdexcept>

namespace spares_exchange {

namespace {

std::string textOf(const std::optional<std::string>& value)
{
    return value.value_or("");
}

// A row that ends before the column is refused, as the workbook is not one of ours.
const ReadCell& requireCell(const ReadRow& row, std::size_t column, const char* sheet, std::size_t rowNumber)
{
    // The letter is counted on from 'A', which holds for the first 26 columns: column 7 with row
    // number 3 is reported as H3.
    if (column >= row.size()) {
        throw std::runtime_error(std::string("Missing cell ") + char('A' + column) + std::to_string(rowNumber)
            + " in sheet \"" + sheet + "\"");
    }
    return row[column];
}

// The cell's value as a text for a record field.
std::string cellText(const ReadRow& row, std::size_t column, const char* sheet, std::size_t rowNumber)
{
    // A column beyond the row throws here, while an absent cell within the row is passed on as one
    // without a value.
    const ReadCell& cell = requireCell(row, column, sheet, rowNumber);
    return CommonData::convertValidStringFromCell(cell ? *cell : std::nullopt);
}

bool hasValueInColumnA(const ReadRow& row)
{
    // Tests in turn that the row has a column, that the cell exists and that it carries a value.
    // Rows failing this are skipped before requireCell can throw for them.
    return !row.empty() && row[0] && row[0]->has_value();
}

// Parses a quantity or price from the part sheet; `column` is the letter for the message only, and
// the sheet name in it is fixed, so this does not suit the use sheet.
double number(const std::string& text, const char* column, std::size_t rowNumber)
{
    // A magnitude beyond a double counts as invalid too: it would compute as an infinity.
    const std::optional<double> value = parseFiniteDecimal(text);
    if (!value)
        throw std::runtime_error("Invalid number \"" + text + "\" in cell " + column + std::to_string(rowNumber)
            + " of sheet \"" + partSheetName + "\"");
    return *value;
}

} // namespace

const std::vector<std::string>& stockSheetHeaders()
{
    // The order is that of stockSheetRow and of the indices 0 to 7 in parseSparesExchange.
    static const std::vector<std::string> headers { "Manufacturer", "Parts", "Last pert nbr", "Prev ref nbr, if any",
        "Qty to keep\nonboard", "Act qty\nonboard", "List price\np.pc", "Spare part kit to be\nkept onboard",
        "Remarks" };
    return headers;
}

std::vector<WrittenCell> stockSheetRow(const InventoryPartExcelDataModel& line)
{
    // The total price goes under the eighth header, the kit column, whose text the parser does not
    // take over.
    return { textOf(line.manufacturer), textOf(line.partName), textOf(line.lastPartNumber),
        textOf(line.previousPartNumber), textOf(line.targetQty), textOf(line.actualQty), textOf(line.pricePerPiece),
        textOf(line.totalPrice), textOf(line.remark) };
}

const std::vector<std::string>& useSheetHeaders()
{
    static const std::vector<std::string> headers { "Manufacturer", "Container No.", "Parts", "Last part nbr", "UserId",
        "UsePart", "Date&Time" };
    return headers;
}

std::vector<WrittenCell> inventoryPartUseDataRows(const InventoryPartUseByUserModel& use)
{
    // The count is passed on as it is, without textOf, so an absent count stays an absent cell
    // instead of becoming an empty text.
    return { textOf(use.manufacturer), textOf(use.containerNo), textOf(use.partName), textOf(use.lastPartNumber),
        textOf(use.userId), use.totalUsePart, textOf(use.partUseDateAndTime) };
}

WrittenSheet inventorySheet(const std::vector<InventoryPartExcelDataModel>& stock)
{
    WrittenSheet sheet { inventorySheetName, stockSheetHeaders(), {} };
    sheet.rows.reserve(stock.size());
    for (const InventoryPartExcelDataModel& line : stock)
        sheet.rows.push_back(stockSheetRow(line));
    return sheet;
}

std::vector<WrittenSheet> exchangeSheets(
    const std::vector<InventoryPartExcelDataModel>& stock, const std::vector<InventoryPartUseByUserModel>& uses)
{
    // Same headers and rows as the inventory workbook; only the name changes, because the parser
    // finds the part sheet by exactly that name.
    WrittenSheet parts = inventorySheet(stock);
    parts.name = partSheetName;
    WrittenSheet used { useSheetName, useSheetHeaders(), {} };
    used.rows.reserve(uses.size());
    for (const InventoryPartUseByUserModel& use : uses)
        used.rows.push_back(inventoryPartUseDataRows(use));
    return { std::move(parts), std::move(used) };
}

ImportedSpares parseSparesExchange(const std::vector<ReadSheet>& sheets)
{
    // Both pointers refer into `sheets` and stay null when no such sheet exists, which leaves the
    // matching list empty. When several sheets qualify, the last one wins.
    const std::vector<ReadRow>* partRows = nullptr;
    // Any sheet but the part sheet holds the uses; its own name tells the user where a cell is missing.
    const ReadSheet* useSheet = nullptr;
    for (const ReadSheet& sheet : sheets) {
        if (sheet.name == partSheetName)
            partRows = &sheet.rows;
        else
            useSheet = &sheet;
    }
    ImportedSpares imported;
    if (partRows) {
        // Index 0 is the header row. Messages count rows from 1 as a spreadsheet does, so r = 1 is
        // reported as row 2.
        for (std::size_t r = 1; r < partRows->size(); ++r) {
            const ReadRow& row = (*partRows)[r];
            if (!hasValueInColumnA(row))
                continue;
            const std::size_t rowNumber = r + 1;
            // Assigning the cellText results leaves targetQty and pricePerPiece engaged, which the
            // total's check relies on when it dereferences them. With H present, 4 in E and 12.5
            // in G, the total is 50 with two decimals. Without H or with either text empty, the
            // total is empty and neither text is parsed as a number.
            InventoryPartExcelDataModel part;
            part.manufacturer = cellText(row, 0, partSheetName, rowNumber);
            part.partName = cellText(row, 1, partSheetName, rowNumber);
            part.lastPartNumber = cellText(row, 2, partSheetName, rowNumber);
            part.previousPartNumber = cellText(row, 3, partSheetName, rowNumber);
            part.targetQty = cellText(row, 4, partSheetName, rowNumber);
            part.actualQty = cellText(row, 5, partSheetName, rowNumber);
            part.pricePerPiece = cellText(row, 6, partSheetName, rowNumber);
            // The kit column is not stored; a present cell only says that the total price is computed.
            if (!requireCell(row, 7, partSheetName, rowNumber) || part.targetQty->empty()
                || part.pricePerPiece->empty())
                part.totalPrice = "";
            else
                part.totalPrice = twoDecimalText(
                    number(*part.targetQty, "E", rowNumber) * number(*part.pricePerPiece, "G", rowNumber));
            imported.parts.push_back(std::move(part));
        }
    }
    if (useSheet) {
        // Read like the part sheet, but the count in column F stays text and is not checked as a
        // number.
        for (std::size_t r = 1; r < useSheet->rows.size(); ++r) {
            const ReadRow& row = useSheet->rows[r];
            if (!hasValueInColumnA(row))
                continue;
            const std::size_t rowNumber = r + 1;
            const char* sheet = useSheet->name.c_str();
            InventoryPartUseByUserModel use;
            use.manufacturer = cellText(row, 0, sheet, rowNumber);
            use.containerNo = cellText(row, 1, sheet, rowNumber);
            use.partName = cellText(row, 2, sheet, rowNumber);
            use.lastPartNumber = cellText(row, 3, sheet, rowNumber);
            use.userId = cellText(row, 4, sheet, rowNumber);
            use.totalUsePart = cellText(row, 5, sheet, rowNumber);
            use.partUseDateAndTime = cellText(row, 6, sheet, rowNumber);
            imported.uses.push_back(std::move(use));
        }
    }
    return imported;
}

std::string partUsedLine(std::size_t position, const InventoryPartUseByUserModel& use)
{
    const std::string start = std::to_string(position) + ") " + textOf(use.partName);
    const std::string number = textOf(use.lastPartNumber);
    const std::string make = textOf(use.manufacturer);
    // The make replaces the number only when there is one; with both empty the line ends in empty
    // parentheses, as in "3) Fan  ()".
    if (number.empty() && !make.empty())
        return start + " (" + make + ")";
    return start + "  (" + number + ")";
}

std::optional<Recount> recount(
    const std::optional<std::string>& actualQty, const std::optional<std::string>& pricePerPiece, std::size_t uses)
{
    // Starts from the counted quantity, not from an earlier target, so repeating the recount with
    // the same uses gives the same result. For example, a count of 5 with 2 uses and a price of
    // 12.5 gives a target of 3 and a total of 37.5, written with two decimals.
    const std::optional<long long> counted = wholeNumber(actualQty.value_or(""));
    if (!counted)
        return std::nullopt;
    const long long target = *counted - static_cast<long long>(uses);
    // A count of 2 with 3 uses gives the target -1 and a zero total. The negative number is kept,
    // as the merge reports such lines, and the price is not looked at, so an unreadable one does
    // not matter here.
    if (target <= 0)
        return Recount { std::to_string(target), twoDecimalText(0.0) };
    const std::optional<double> price = parseDecimal(pricePerPiece.value_or(""));
    if (!price || !std::isfinite(*price))
        return std::nullopt;
    // Two decimals, as the stock import writes the total.
    return Recount { std::to_string(target), twoDecimalText(static_cast<double>(target) * *price) };
}

} // namespace spares_exchange
