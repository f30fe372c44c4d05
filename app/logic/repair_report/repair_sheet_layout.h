#pragma once

#include "platform/workbooks/workbook_writer.h"

#include <optional>
#include <string>

// Writes the repair forms' sheets range by range: a range of more than one cell is merged, its value
// goes into the top-left cell and the style over the whole range.
class RepairSheetLayout {
public:
    explicit RepairSheetLayout(Worksheet& sheet)
        : sheet_(sheet)
    {
    }

    Worksheet& sheet() { return sheet_; }

    void text(const std::string& range, const std::string& value, const CellStyle& style = {});
    // A form's typed value as a number cell; a text that is no number ("12,5", "25%") is written as the
    // officer typed it, an empty one leaves the cell empty.
    void number(const std::string& range, const std::optional<std::string>& value, const CellStyle& style = {});
    // Only the style (and the merge), no value.
    void styled(const std::string& range, const CellStyle& style);

private:
    CellRange mergedRange(const std::string& range);

    Worksheet& sheet_;
};
