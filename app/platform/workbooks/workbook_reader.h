#pragma once

#include "platform/workbooks/workbook_error.h"
#include "platform/workbooks/zip_archive.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One cell as read: missing (the sheet does not hold it), present without a value, or valued. `text` is
// the value's text: texts as written (rich runs joined, _xHHHH_ decoded), numbers as cellNumberText
// (dates as serials), booleans "TRUE"/"FALSE", errors as their text ("#DIV/0!"), formulas their result.
struct SheetCell {
    enum class Kind : std::uint8_t { missing, blank, text, number, boolean, error };

    std::uint32_t column = 0;
    Kind kind = Kind::missing;
    double number = 0; // numbers only
    std::string text;

    bool present() const { return kind != Kind::missing; }
    bool hasValue() const { return kind != Kind::missing && kind != Kind::blank; }
    // The text of a valued cell, nothing otherwise (what CommonData::convertValidStringFromCell takes).
    std::optional<std::string> value() const;
};

// A worksheet as read. Rows and columns are zero-based. Only present cells take memory, and walks are
// bounded by the cells holding a value: programs that style empty cells out to the sheet's last cell
// (XFD1048576) must not make a reader walk a million rows of 16,384 columns. Cells without a value are
// kept as runs of columns, not one by one: templates hold tens of thousands of styled empty cells, and
// readers only ask whether they are there.
class WorkbookSheet {
public:
    const std::string& name() const { return name_; }
    // Rows from the first to the last holding a value; rows of empty cells after it are not counted.
    std::uint32_t rowCount() const { return rowCount_; }
    // The widest row's length, empty cells included: for testing a sheet's width, never for sizing a walk.
    std::uint32_t columnCount() const { return columnCount_; }
    // The widest extent of cells holding a value: last such column + 1.
    std::uint32_t valueColumnCount() const { return valueColumnCount_; }
    // The row's own length: its last cell's column + 1 (0 for a row without cells).
    std::uint32_t rowLength(std::uint32_t row) const;
    // The cell, or a missing cell. A cell without a value is one shared blank cell (its `column` is 0).
    const SheetCell& cell(std::uint32_t row, std::uint32_t column) const;
    // The cell; a missing one is an error (WorkbookError, damaged) naming the cell and the sheet.
    const SheetCell& requireCell(std::uint32_t row, std::uint32_t column) const;
    // That error for a cell of the sheet named `sheet`.
    static WorkbookError missingCell(const std::string& sheet, std::uint32_t row, std::uint32_t column);
    // The row's cells from column 0 to `width` - 1 (default: valueColumnCount()), missing ones included.
    std::vector<SheetCell> paddedRow(std::uint32_t row, std::optional<std::uint32_t> width = std::nullopt) const;

private:
    friend class WorkbookReader;
    friend class SheetBuilder;
    // Columns first..last of a row: present cells without a value.
    struct BlankRun {
        std::uint32_t first;
        std::uint32_t last;
    };
    // A row's valued cells and blank runs are slices of the sheet's lists, each sorted by column.
    struct Row {
        std::uint32_t number;
        std::uint32_t length;
        std::uint32_t firstCell;
        std::uint32_t cellCount;
        std::uint32_t firstBlank;
        std::uint32_t blankCount;
    };
    const Row* findRow(std::uint32_t row) const;

    std::string name_;
    std::vector<Row> rows_; // sorted by number
    std::vector<SheetCell> cells_; // cells holding a value
    std::vector<BlankRun> blanks_;
    std::uint32_t rowCount_ = 0;
    std::uint32_t columnCount_ = 0;
    std::uint32_t valueColumnCount_ = 0;
};

// Reads .xlsx and .xlsm workbooks (also Strict ones) from bytes: every worksheet in the workbook's order
// (chartsheets are left out). Errors are WorkbookError with texts a screen may show:
//   not a ZIP-packed workbook: "Excel format unsupported. Only .xlsx files are supported" (unsupported),
//   followed by ". The file is " and its kind where it tells one (an old .xls, a Word document, ...)
//   a password-protected workbook (an encrypted package in a compound file): passwordProtectedText
//   (unsupported)
//   a workbook without worksheets: "Damaged Excel file: Corrupted Excel file." (damaged)
//   a file cut short or a broken part: "Damaged Excel file: " and what is wrong (damaged)
//   over the limits: tooLargePrefix and which limit (tooLarge)
//   a cell whose text is not UTF-8 or holds a NUL character (damaged), or has more than 32,767
//   characters (tooLarge): "Damaged Excel file: the cell B3 of the sheet "Manifest" holds ...".
class WorkbookReader {
public:
    static constexpr const char* unsupportedText = "Excel format unsupported. Only .xlsx files are supported";
    static constexpr const char* damagedPrefix = "Damaged Excel file: ";
    static constexpr const char* tooLargePrefix = "The workbook is too large to import: ";
    static constexpr const char* noSheetText = "Damaged Excel file: Corrupted Excel file.";
    static constexpr const char* oldWorkbookKind = "an Excel 97-2003 workbook (.xls)";
    static constexpr const char* passwordProtectedText
        = "The workbook is password-protected. Remove its password in your spreadsheet program and import it "
          "again";

    // The refusal of a file that is another kind of document: unsupportedText, and the kind when known.
    static std::string notAWorkbookText(const char* kind);

    static WorkbookReader fromBytes(std::string bytes, ZipLimits limits = {});

    // A row of a sheet: a sheet holding that row alone (the row keeps its number), and the number.
    using RowVisit = std::function<void(const WorkbookSheet& sheet, std::uint32_t row)>;
    // The last sheet's rows in row order, each handed to `visit` as the sheet is read and dropped after,
    // so that a sheet of a million rows is never held whole (nor its part's XML). The other sheets are
    // read and checked, not kept: the refusals are those of fromBytes. A sheet whose rows are out of
    // order is put in order whole first; `restart` is then called, and the rows visited so far come again.
    static void forEachRowOfLastSheet(
        std::string bytes, const RowVisit& visit, const std::function<void()>& restart, ZipLimits limits = {});

    // The rows of each worksheet whose name `wanted` takes, sheet after sheet in the workbook's order,
    // each row handed to `visit` as forEachRowOfLastSheet hands them (the sheet tells its name); of two
    // sheets of one name only the first. The other sheets are read and checked, not kept. `restart` names
    // the sheet whose rows visited so far come again.
    static void forEachRowOfSheets(std::string bytes, const std::function<bool(const std::string& name)>& wanted,
        const RowVisit& visit, const std::function<void(const std::string& name)>& restart, ZipLimits limits = {});

    std::size_t sheetCount() const { return sheets_.size(); }
    std::vector<std::string> sheetNames() const;
    // By position (WorkbookError when out of range), by exact name (nothing when absent), the last one.
    const WorkbookSheet& sheet(std::size_t index) const;
    const WorkbookSheet* findSheet(std::string_view name) const;
    const WorkbookSheet& lastSheet() const { return sheets_.back(); }

private:
    std::vector<WorkbookSheet> sheets_;
};
