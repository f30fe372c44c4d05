#pragma once

#include "platform/workbooks/cell_style_pool.h"
#include "platform/workbooks/workbook_writer.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a Worksheet holds until the workbook is saved (shared by the sheet and the writer only).
struct StoredCell {
    enum class Kind : std::uint8_t { styleOnly, text, number, empty };
    std::uint32_t column = 0;
    CellStylePool::Id style = 0;
    Kind kind = Kind::styleOnly;
    double number = 0;
    std::string text;
};

struct Worksheet::Data {
    std::string name;
    CellStylePool& styles;
    // Rows by number; each row's cells sorted by column.
    std::map<std::uint32_t, std::vector<StoredCell>> rows;
    std::vector<CellRange> merges;
    std::map<std::uint32_t, double> widths;
    std::map<std::uint32_t, double> heights;
    bool gridlines = true;
    std::optional<PageOrientation> onePageWide;
    std::vector<std::pair<CellRange, WholeNumberValidation>> validations;
    std::uint32_t streamedFrom = 0;
    std::function<void(StreamedRows&)> streamed;

    StoredCell& cell(const CellAddress& address);
};

// `text` as a cell holds it: ill-formed UTF-8 made well-formed; a text over the cell's limit throws.
std::string validCellText(const CellAddress& address, std::string_view text);
