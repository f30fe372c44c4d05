/*
 * Supplies the cell styles, number cells, return-air check and file names that the exports share.
 * A missing reading is handled in two ways: setNumberCell leaves its cell empty, while ruleValue
 * turns it into 0 so that returnAirMarked can still compare.
 */
#include "logic/reports/report_export_cells.h"

#include "platform/core/number_text.h"
#include "platform/core/trimmed_text.h"

#include <cmath>

namespace report_exports {

namespace {

constexpr CellColor headerFontColor = 0xffffff;
constexpr CellColor headerFillColor = 0x3366ff;
constexpr CellColor alertFontColor = 0xf30104;

constexpr double returnAirTolerance = 0.5;

// A rule's text: absent or empty as 0, a text that is not a number as 0.
double ruleValue(const OptionalText& value)
{
    return parseDecimal(trimmedText(textOf(value))).value_or(0.0);
}

} // namespace

CellStyle headerStyle()
{
    return CellStyle {
        .fontColor = headerFontColor,
        .fillColor = headerFillColor,
        .horizontal = HorizontalAlign::center,
    };
}

CellStyle alertFont()
{
    return CellStyle { .fontColor = alertFontColor };
}

std::string textOf(const OptionalText& value)
{
    return value.value_or(std::string());
}

void setNumberCell(Worksheet& sheet, CellAddress cell, const OptionalText& value)
{
    const std::optional<double> number = value ? parseDecimal(*value) : std::nullopt;
    if (number)
        sheet.setNumber(cell, *number);
    else
        sheet.setText(cell, "");
}

bool returnAirMarked(const OptionalText& setTemp, const OptionalText& rat)
{
    const double set = roundToTwoDecimals(ruleValue(setTemp));
    const double ret = roundToTwoDecimals(ruleValue(rat));
    // The difference is rounded again so that a tiny subtraction error cannot lift an exact 0.5
    // over the limit. Set -18 and return -17.5 stay unmarked; a return of -17.49 differs by 0.51
    // and is marked.
    return std::fabs(roundToTwoDecimals(set - ret)) > returnAirTolerance;
}

std::string exportFileName(
    const std::string& prefix, const LocalDateTime& today, std::int64_t epochMilliseconds, const std::string& extension)
{
    // Built on the first call and reused by later ones.
    static const DatePattern dashedDate("dd-MM-yyyy");
    return "/" + prefix + "_" + dashedDate.format(today) + "_" + std::to_string(epochMilliseconds) + "." + extension;
}

} // namespace report_exports
