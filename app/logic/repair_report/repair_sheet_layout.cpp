/*
 * Puts a text or a typed number into a cell range through one shared step, mergedRange, which
 * parses the range and merges it. The sheet is held by reference and must outlive the layout.
 */
#include "repair_sheet_layout.h"

#include "platform/core/number_text.h"

CellRange RepairSheetLayout::mergedRange(const std::string& range)
{
    const CellRange where(range);
    // Merging is for two or more cells: "J26" is left as it is, while "E26:F26" is merged.
    if (!(where.first == where.last))
        sheet_.merge(where);
    return where;
}

void RepairSheetLayout::text(const std::string& range, const std::string& value, const CellStyle& style)
{
    const CellRange where = mergedRange(range);
    sheet_.setText(where.first, value);
    if (!style.empty())
        sheet_.setStyle(where, style);
}

void RepairSheetLayout::number(
    const std::string& range, const std::optional<std::string>& value, const CellStyle& style)
{
    const CellRange where = mergedRange(range);
    const std::string typed = value.value_or("");
    if (const std::optional<double> parsed = parseDecimal(typed))
        sheet_.setNumber(where.first, *parsed);
    else if (!typed.empty())
        sheet_.setText(where.first, typed);
    if (!style.empty())
        sheet_.setStyle(where, style);
}

void RepairSheetLayout::styled(const std::string& range, const CellStyle& style)
{
    sheet_.setStyle(mergedRange(range), style);
}
