/*
 * Builds stock lines from a worksheet or from CSV lines, skipping the first entry as the header.
 * Both readers hand stockLine a function that yields the text of a column and a flag for whether
 * the line reaches H; stockLine fills the fields and computes the total. They differ in which rows
 * they drop and in how they treat an empty quantity. A NotANumber thrown for one line ends the
 * whole read, with no partial list returned.
 */
#include "logic/alarms_spares/spares_inventory_rows.h"
#include "logic/stowage/import_sheet_text.h"
#include "platform/core/number_text.h"

#include <array>
#include <cmath>
#include <functional>

namespace {

using Line = InventoryPartExcelDataModel;
using Text = Line::Text;

// Zero-based, so these are columns E, F and H.
constexpr std::size_t targetQtyColumn = 4;
constexpr std::size_t actualQtyColumn = 5;
constexpr std::size_t totalPriceColumn = 7;

// The position in this array is the column index, A to G. The total price is not among them, since
// it is computed and not read.
const std::array<Text Line::*, 7>& fieldsInOrder()
{
    static const std::array<Text Line::*, 7> fields { &Line::manufacturer, &Line::partName, &Line::lastPartNumber,
        &Line::previousPartNumber, &Line::targetQty, &Line::actualQty, &Line::pricePerPiece };
    return fields;
}

double number(const std::string& text, const char* what)
{
    const std::optional<double> value = parseDecimal(text);
    if (!value)
        throw SparesInventoryRows::NotANumber(std::string(what) + " is not a number: " + text);
    if (!std::isfinite(*value))
        throw SparesInventoryRows::NotANumber(std::string(what) + " is too large: " + text);
    return *value;
}

// Quantity × price; a product beyond a double is refused rather than stored as "Infinity".
double stockLineTotal(const std::string& quantity, const std::string& price)
{
    // Two finite factors can still overflow, as 1e200 × 1e200 does, hence the second check on the
    // product.
    const double total = number(quantity, "A quantity") * number(price, "A price");
    if (!std::isfinite(total))
        throw SparesInventoryRows::NotANumber(
            "The total price of " + quantity + " pieces at " + price + " is too large");
    return total;
}

// `textAt` gives none for a field beyond the line's end; `reachesTotal` whether the line reaches H.
Line stockLine(const std::function<Text(std::size_t)>& textAt, bool reachesTotal)
{
    Line line;
    for (std::size_t column = 0; column < fieldsInOrder().size(); ++column)
        line.*fieldsInOrder()[column] = textAt(column);
    const std::string quantity = line.targetQty.value_or("");
    const std::string price = line.pricePerPiece.value_or("");
    // Quantity and price are parsed only here, so a text that is not a number passes unnoticed
    // when the line stops before H or the other value is empty. A quantity of 3 at 2.5 gives 7.5,
    // written with two decimals.
    if (reachesTotal && !quantity.empty() && !price.empty())
        line.totalPrice = twoDecimalText(stockLineTotal(quantity, price));
    else
        line.totalPrice = std::string();
    return line;
}

} // namespace

std::vector<InventoryPartExcelDataModel> SparesInventoryRows::fromSheet(const WorkbookSheet& sheet)
{
    std::vector<Line> lines;
    for (std::uint32_t row = 1; row < sheet.rowCount(); ++row) {
        if (!sheet.cell(row, 0).hasValue())
            continue;
        const std::uint32_t length = sheet.rowLength(row);
        lines.push_back(stockLine(
            [&](std::size_t column) -> Text {
                // Tested before the "0" rule below: a quantity past the row's end stays absent,
                // while an empty one within the row becomes "0". With a price of 5 and H present,
                // that "0" yields a zero total, not an empty one.
                if (column >= length)
                    return std::nullopt;
                std::string text = ImportSheetText::cellText(sheet.cell(row, static_cast<std::uint32_t>(column)));
                if (text.empty() && (column == targetQtyColumn || column == actualQtyColumn))
                    return std::string("0");
                return text;
            },
            sheet.cell(row, totalPriceColumn).present()));
    }
    return lines;
}

std::vector<InventoryPartExcelDataModel> SparesInventoryRows::fromCsv(const std::vector<CsvReader::Line>& lines)
{
    std::vector<Line> stock;
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const CsvReader::Line& fields = lines[index];
        // The match is case-sensitive and anywhere in the field. An empty first field does not
        // drop the line, unlike an empty cell A in fromSheet.
        if (!fields.empty() && fields.front().find("null") != std::string::npos)
            continue;
        // Reaching H means at least eight fields, even if the eighth is empty.
        stock.push_back(stockLine(
            [&](std::size_t column) -> Text {
                if (column >= fields.size())
                    return std::nullopt;
                return fields[column];
            },
            fields.size() >= columns));
    }
    return stock;
}
