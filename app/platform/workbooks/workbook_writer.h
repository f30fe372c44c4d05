#pragma once

#include "platform/workbooks/cell_address.h"
#include "platform/workbooks/cell_style.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CellStylePool;

// A whole-number rule on cells with its prompt and error boxes. A missing bound is the 32-bit limit, so
// a rule without bounds accepts every whole number (titles up to 32 characters, texts up to 255).
struct WholeNumberValidation {
    std::optional<std::int32_t> minimum;
    std::optional<std::int32_t> maximum;
    std::string promptTitle;
    std::string prompt;
    std::string errorTitle;
    std::string error;
};

enum class PageOrientation { portrait, landscape };

// The rows a sheet takes while its workbook is saved (Worksheet::streamRows). Each row is put down as it
// comes and none is kept, so a sheet of hundreds of thousands of rows never sits in memory whole.
class StreamedRows {
public:
    using Style = std::uint32_t;

    // A style for the cells of the rows, made once and given to as many cells as use it; 0 is none.
    virtual Style style(const CellStyle& style) = 0;
    // A text cell of the current row, as Worksheet::setText writes it; columns in ascending order.
    virtual void setText(std::uint32_t column, std::string_view text, Style style = 0) = 0;
    // The following cells go to the next row.
    virtual void endRow() = 0;

protected:
    ~StreamedRows() = default;
};

// One sheet of a WorkbookWriter. Cells are kept until the workbook is saved, so values and styles may
// be written in any order: a later value replaces the earlier one and keeps the cell's style; a later
// style adds its properties. Errors are WorkbookError (invalidRequest).
class Worksheet {
public:
    ~Worksheet();
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    const std::string& name() const;

    // A text cell; "" is an empty cell that still exists (a reader sees it, present without value).
    // A text with "\n" wraps. Ill-formed UTF-8 becomes U+FFFD; over 32,767 characters is an error.
    void setText(CellAddress cell, std::string_view text);
    // A number cell; a value that is not finite gives an empty cell that exists.
    void setNumber(CellAddress cell, double value);
    // Lays `style` over every cell of the range (cells without a value become empty styled cells).
    void setStyle(CellRange range, const CellStyle& style);
    // A border along the range's edges: each edge cell gets the side that faces out.
    void setOutline(CellRange range, CellBorder border);
    // Merges the range; the top-left cell's value shows. A range overlapping an earlier merge is an error.
    void merge(CellRange range);

    // Width in characters of the default font, height in points.
    void setColumnWidth(std::uint32_t column, double width);
    void setRowHeight(std::uint32_t row, double height);
    // Sets each column's width from the texts of its cells in the range, as they are now: the longest
    // line × the cell's font size / 11 + padding, at most 255. A column without texts keeps its width.
    void autoFit(CellRange range);
    void hideGridlines();
    // Printed on pages of that orientation, scaled down to one page wide and as many pages down as it needs.
    void printOnePageWide(PageOrientation orientation);
    void addValidation(CellRange range, const WholeNumberValidation& rule);

    // The header texts in `origin`'s row, then one row per record below, one text cell per value; an
    // absent value leaves its cell out. No records: only the headers.
    void writeRecords(CellAddress origin, const std::vector<std::string>& headers,
        const std::vector<std::vector<std::optional<std::string>>>& records);

    // Rows from `firstRow` on, below every cell set on the sheet, put down by `source` while the workbook
    // is saved. A workbook with such rows keeps no cell in memory while it is saved; it then takes no
    // merges nor row heights (invalidRequest when it is saved). `source` may throw; the save then fails.
    void streamRows(std::uint32_t firstRow, std::function<void(StreamedRows&)> source);

    // For tests: the width set for `column`, nothing when none was set.
    std::optional<double> columnWidth(std::uint32_t column) const;

    struct Data;

private:
    friend class WorkbookWriter;
    Worksheet(std::string name, CellStylePool& styles);
    std::unique_ptr<Data> data_;
};

// Builds an .xlsx workbook in memory and saves it whole. Formats are shared between equal styles.
//
//     WorkbookWriter book;
//     Worksheet& sheet = book.sheet();            // "Sheet1"
//     sheet.setText("A1", "Container");
//     sheet.setStyle("A1", CellStyle { .bold = true });
//     std::vector<char> bytes = book.saveToBytes();
class WorkbookWriter {
public:
    static constexpr std::size_t maxTextLength = maxCellTextLength;
    static constexpr double maxColumnWidth = 255;

    WorkbookWriter();
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // The sheet of that exact name, added after the others when there is none. Names: 1 to 31
    // characters, none of []:*?/\, unique without regard to case.
    Worksheet& sheet(const std::string& name = "Sheet1");
    std::vector<std::string> sheetNames() const;

    // A workbook without sheets is saved with an empty "Sheet1". Errors: WorkbookError (io, or
    // invalidRequest for what the file cannot hold).
    void saveToFile(const std::string& path) const;
    std::vector<char> saveToBytes() const;

private:
    std::unique_ptr<CellStylePool> styles_;
    std::vector<std::unique_ptr<Worksheet>> sheets_;
};
