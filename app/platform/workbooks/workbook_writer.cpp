/*
 * Turns the sheets gathered in memory into an .xlsx file with libxlsxwriter. WorkbookWriter holds
 * the sheets and one pool of styles; cells refer to styles by id, and FormatTable makes the
 * library's format for an id when a cell first asks for it. A save runs from saveToBytes through
 * writeWorkbook, which opens the library's workbook on a temporary file, to writeSheet, which puts
 * down page setup, merges, stored cells, streamed rows and validations in that order. Library
 * errors become WorkbookError on the way out, and the finished file is read back as bytes.
 * saveToFile builds on those same bytes.
 */
#include "platform/workbooks/workbook_writer.h"

#include "platform/core/utf8_text.h"
#include "platform/workbooks/workbook_error.h"
#include "platform/workbooks/worksheet_data.h"
#include "platform_base/whole_file.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

// Compared with a count of code points, not bytes: 31 two-byte letters pass although they take 62
// bytes.
constexpr std::size_t maxSheetName = 31;

std::string lowered(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // the bytes of non-ASCII text are where char is signed.
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Runs only for a name that no existing sheet has, before the sheet is made, so a refused name
// leaves the workbook as it was.
void checkSheetName(const std::string& name)
{
    const bool badCharacter = name.find_first_of("[]:*?/\\") != std::string::npos || !isWellFormedUtf8(name);
    // The test for an empty name must stay first: front() and back() are undefined on an empty
    // string, and the || stops before reaching them. An apostrophe is refused only at either end,
    // so "Driver's list" passes and "'list" does not.
    if (name.empty() || utf8CodePoints(name) > maxSheetName || badCharacter || name.front() == '\''
        || name.back() == '\'')
        throw WorkbookError(WorkbookError::Kind::invalidRequest, "Not a sheet name: \"" + name + "\"");
}

[[noreturn]] void failed(const std::string& what, lxw_error error)
{
    // Failures to create or pack the file count as io; the library's other errors are put down to
    // what the caller asked for, such as a range or a text it does not accept.
    const auto kind = error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_CREATING_TMPFILE
            || error == LXW_ERROR_ZIP_FILE_OPERATION || error == LXW_ERROR_ZIP_FILE_ADD || error == LXW_ERROR_ZIP_CLOSE
        ? WorkbookError::Kind::io
        : WorkbookError::Kind::invalidRequest;
    throw WorkbookError(kind, what + ": " + lxw_strerror(error));
}

// The caller builds `what` even when the call succeeds. The writes done once per cell therefore
// test the error themselves and call failed() only when there is one, so a cell that is written
// costs no message.
void check(const std::string& what, lxw_error error)
{
    if (error != LXW_NO_ERROR)
        failed(what, error);
}

lxw_color_t color(CellColor rgb)
{
    // 0 means "no colour" to the library.
    return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

std::uint8_t borderLine(BorderLine line)
{
    switch (line) {
    case BorderLine::none:
        return LXW_BORDER_NONE;
    case BorderLine::thin:
        return LXW_BORDER_THIN;
    case BorderLine::medium:
        return LXW_BORDER_MEDIUM;
    case BorderLine::thick:
        return LXW_BORDER_THICK;
    case BorderLine::dotted:
        return LXW_BORDER_DOTTED;
    case BorderLine::dashed:
        return LXW_BORDER_DASHED;
    case BorderLine::doubleLine:
        return LXW_BORDER_DOUBLE;
    case BorderLine::hair:
        return LXW_BORDER_HAIR;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // that checks switches can warn when a new line kind is not handled.
    return LXW_BORDER_NONE;
}

// Turns the styles the cells use into the library's formats, each once.
class FormatTable {
public:
    // Formats are indexed by style id. The table starts at the pool's present size and get()
    // enlarges it when the pool has grown since.
    FormatTable(lxw_workbook* workbook, const CellStylePool& styles)
        : workbook_(workbook)
        , styles_(styles)
        , formats_(styles.size(), nullptr)
    {
    }

    // Id 0 stands for no style and gives a null format, which the library takes as its default.
    // Other ids get their format on first use, so a style that no written cell uses adds nothing
    // to the file.
    lxw_format* get(CellStylePool::Id id)
    {
        if (id == 0)
            return nullptr;
        // Wrapping adds styles while the cells are written.
        if (id >= formats_.size())
            formats_.resize(id + 1, nullptr);
        if (!formats_[id])
            formats_[id] = make(styles_.style(id));
        return formats_[id];
    }

    // A format with no properties: an empty cell needs one to be written at all.
    lxw_format* plain()
    {
        if (!plain_)
            plain_ = workbook_add_format(workbook_);
        return plain_;
    }

private:
    // Sets only the properties the style holds; an absent one keeps the library's default. For
    // bold, italic and wrap, an explicit false is the same as absent.
    lxw_format* make(const CellStyle& s)
    {
        lxw_format* f = workbook_add_format(workbook_);
        if (s.fontName)
            format_set_font_name(f, toWellFormedUtf8(*s.fontName).c_str());
        if (s.fontSize)
            format_set_font_size(f, *s.fontSize);
        if (s.bold.value_or(false))
            format_set_bold(f);
        if (s.italic.value_or(false))
            format_set_italic(f);
        if (s.underline == Underline::single)
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
        if (s.underline == Underline::doubleLine)
            format_set_underline(f, LXW_UNDERLINE_DOUBLE);
        if (s.fontColor)
            format_set_font_color(f, color(*s.fontColor));
        if (s.fillColor) {
            // In a solid fill the library's background colour is the one that shows.
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, color(*s.fillColor));
        }
        if (s.horizontal) {
            // Indexed by the enumerator's numeric value, as the vertical table below is: entries
            // must stand in the order of the enumerators, and a new enumerator needs its entry
            // here or the lookup runs past the end.
            static constexpr std::uint8_t horizontal[]
                = { LXW_ALIGN_NONE, LXW_ALIGN_LEFT, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT, LXW_ALIGN_JUSTIFY };
            format_set_align(f, horizontal[static_cast<int>(*s.horizontal)]);
        }
        if (s.vertical) {
            static constexpr std::uint8_t vertical[]
                = { LXW_ALIGN_VERTICAL_TOP, LXW_ALIGN_VERTICAL_CENTER, LXW_ALIGN_VERTICAL_BOTTOM };
            format_set_align(f, vertical[static_cast<int>(*s.vertical)]);
        }
        if (s.wrap.value_or(false))
            format_set_text_wrap(f);
        // Limits the angle to a quarter turn either way: 120 becomes 90. The library's special
        // value 270 for stacked letters thus cannot be reached from a style.
        if (s.rotation)
            format_set_rotation(f, static_cast<std::int16_t>(std::clamp(*s.rotation, -90, 90)));
        if (s.top) {
            format_set_top(f, borderLine(s.top->line));
            format_set_top_color(f, color(s.top->color));
        }
        if (s.bottom) {
            format_set_bottom(f, borderLine(s.bottom->line));
            format_set_bottom_color(f, color(s.bottom->color));
        }
        if (s.left) {
            format_set_left(f, borderLine(s.left->line));
            format_set_left_color(f, color(s.left->color));
        }
        if (s.right) {
            format_set_right(f, borderLine(s.right->line));
            format_set_right_color(f, color(s.right->color));
        }
        if (s.numberFormat)
            format_set_num_format(f, toWellFormedUtf8(*s.numberFormat).c_str());
        return f;
    }

    lxw_workbook* workbook_;
    const CellStylePool& styles_;
    // Owned by the library's workbook, not by this table: the pointers are good only until the
    // workbook is closed or freed.
    std::vector<lxw_format*> formats_;
    lxw_format* plain_ = nullptr;
};

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Spreadsheet programs read "_xHHHH_" in a text as an escaped character (the library writes control
// characters that way), so a text that holds such a sequence itself gets its "_" escaped as "_x005F_".
std::string escapeLiteralEscapes(const std::string& text)
{
    if (text.find("_x") == std::string::npos)
        return text;
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A full sequence takes seven characters, hence the bound at + 6. Only the leading "_" is
        // replaced and the scan moves on by one character, so a "_" that closes one sequence and
        // opens the next is handled too: "_x0041_x0042_" becomes "_x005F_x0041_x005F_x0042_".
        const bool escape = text[at] == '_' && at + 6 < text.size() && text[at + 1] == 'x' && isHex(text[at + 2])
            && isHex(text[at + 3]) && isHex(text[at + 4]) && isHex(text[at + 5]) && text[at + 6] == '_';
        out += escape ? "_x005F_" : std::string(1, text[at]);
    }
    return out;
}

constexpr std::uint8_t a4Paper = 9;

// What writes the cells of one sheet into the library's.
struct SheetCells {
    lxw_worksheet* sheet;
    FormatTable& formats;
    // Not const: writing a text with a line break may add a wrapping style, and streamed rows add
    // their own.
    CellStylePool& styles;
    // Names the sheet in error messages. Like the other references here it is borrowed, so the
    // string must outlive this object.
    const std::string& where;
};

// A text cell, stored or streamed alike: "" is an empty cell that still exists; a line break wraps.
void writeText(
    const SheetCells& cells, std::uint32_t row, std::uint32_t column, const std::string& text, CellStylePool::Id style)
{
    const auto libraryColumn = static_cast<lxw_col_t>(column);
    lxw_error error = LXW_NO_ERROR;
    if (text.empty()) {
        lxw_format* format = cells.formats.get(style);
        // The library skips a blank cell without a format, so an unstyled one gets the plain
        // format; otherwise a reader would find the cell missing.
        error = worksheet_write_blank(cells.sheet, row, libraryColumn, format ? format : cells.formats.plain());
    } else {
        const bool lineBreak = text.find('\n') != std::string::npos;
        // The wrapping variant gets an id of its own, so other cells with the same style stay
        // unwrapped.
        lxw_format* format = cells.formats.get(lineBreak ? cells.styles.wrapped(style) : style);
        error = worksheet_write_string(cells.sheet, row, libraryColumn, escapeLiteralEscapes(text).c_str(), format);
    }
    if (error != LXW_NO_ERROR)
        failed(cells.where + " cell " + CellAddress(row, column).text(), error);
}

// The rows a sheet's source puts down while the workbook is saved, each written at once.
class SheetStream final : public StreamedRows {
public:
    SheetStream(const SheetCells& cells, std::uint32_t firstRow)
        : cells_(cells)
        , row_(firstRow)
    {
    }

    Style style(const CellStyle& style) override { return cells_.styles.intern(style); }

    void setText(std::uint32_t column, std::string_view text, Style style) override
    {
        const CellAddress address(row_, column);
        // Within a row the columns must rise, though gaps are allowed: after column 3, column 4 or
        // 7 passes and 3 or 2 throws. written_ tells whether the row has a cell yet, without which
        // column 0 could not be the first.
        if (column >= CellAddress::maxColumns || (written_ && column <= lastColumn_))
            throw WorkbookError(WorkbookError::Kind::invalidRequest,
                cells_.where + ": streamed cells out of order at " + address.text());
        writeText(cells_, row_, column, validCellText(address, text), style);
        written_ = true;
        lastColumn_ = column;
    }

    void endRow() override
    {
        if (row_ + 1 >= CellAddress::maxRows)
            throw WorkbookError(WorkbookError::Kind::invalidRequest, cells_.where + ": more rows than a sheet holds");
        ++row_;
        // lastColumn_ can keep its old value, since setText looks at it only while written_ is
        // set.
        written_ = false;
    }

private:
    const SheetCells& cells_;
    std::uint32_t row_;
    std::uint32_t lastColumn_ = 0;
    bool written_ = false;
};

// The order of the steps matters: merges come before the cells that replace their blanks, and
// streamed rows come after the stored cells because a constant-memory workbook cannot go back to
// an earlier row.
void writeSheet(lxw_workbook* workbook, FormatTable& formats, CellStylePool& styles, const Worksheet::Data& data)
{
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, data.name.c_str());
    if (!sheet)
        throw WorkbookError(WorkbookError::Kind::invalidRequest, "Cannot add the sheet \"" + data.name + "\"");
    const std::string where = "Sheet \"" + data.name + "\"";
    if (!data.gridlines)
        worksheet_gridlines(sheet, LXW_HIDE_ALL_GRIDLINES);
    if (data.onePageWide) {
        if (*data.onePageWide == PageOrientation::landscape)
            worksheet_set_landscape(sheet);
        else
            worksheet_set_portrait(sheet);
        // A4, the paper of the forms; a height of 0 leaves the number of pages down open.
        worksheet_set_paper(sheet, a4Paper);
        worksheet_fit_to_pages(sheet, 1, 0);
    }
    for (const auto& [column, width] : data.widths)
        check(where,
            worksheet_set_column(
                sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), width, nullptr));
    for (const auto& [row, height] : data.heights)
        check(where, worksheet_set_row(sheet, row, height, nullptr));
    // Merged first: the library writes blanks into the range, which the cells then replace.
    for (const CellRange& range : data.merges)
        check(where + " merge " + range.text(),
            worksheet_merge_range(sheet, range.first.row, static_cast<lxw_col_t>(range.first.column), range.last.row,
                static_cast<lxw_col_t>(range.last.column), "", nullptr));
    const SheetCells cells { sheet, formats, styles, where };
    // Rows must come in ascending order, both for constant-memory saves and for the check below
    // that takes the last entry as the lowest row on the sheet.
    for (const auto& [rowNumber, row] : data.rows)
        for (const StoredCell& cell : row) {
            const auto column = static_cast<lxw_col_t>(cell.column);
            switch (cell.kind) {
            case StoredCell::Kind::text:
            case StoredCell::Kind::empty:
                writeText(cells, rowNumber, cell.column, cell.text, cell.style);
                break;
            case StoredCell::Kind::number:
                // LXW_NO_ERROR is 0, so the branch is taken only on an error.
                if (const lxw_error error
                    = worksheet_write_number(sheet, rowNumber, column, cell.number, formats.get(cell.style)))
                    failed(where + " cell " + CellAddress(rowNumber, cell.column).text(), error);
                break;
            case StoredCell::Kind::styleOnly:
                // With style id 0 there is no format and the cell is left out of the file, unlike
                // an empty text cell, which writeText always puts down.
                if (lxw_format* format = formats.get(cell.style)) {
                    if (const lxw_error error = worksheet_write_blank(sheet, rowNumber, column, format))
                        failed(where + " cell " + CellAddress(rowNumber, cell.column).text(), error);
                }
                break;
            }
        }
    if (data.streamed) {
        // With stored cells down to row 4, streaming may start at row 5 or later; starting at 4
        // throws.
        if (!data.rows.empty() && data.rows.rbegin()->first >= data.streamedFrom)
            throw WorkbookError(
                WorkbookError::Kind::invalidRequest, where + ": streamed rows must start below its cells");
        SheetStream stream(cells, data.streamedFrom);
        // The source runs here, in the middle of the save. What it throws passes up to
        // writeWorkbook, which frees the workbook and lets the exception go on.
        data.streamed(stream);
    }
    for (const auto& [range, rule] : data.validations) {
        // Zeroed first, so fields not set below keep the library's defaults.
        lxw_data_validation validation {};
        validation.validate = LXW_VALIDATION_TYPE_INTEGER;
        validation.criteria = LXW_VALIDATION_CRITERIA_BETWEEN;
        validation.minimum_number = rule.minimum.value_or(INT32_MIN);
        validation.maximum_number = rule.maximum.value_or(INT32_MAX);
        // The library's fields are plain char pointers, hence the casts; the strings belong to the
        // sheet's data, which outlives the call. A null pointer leaves that title or message out.
        validation.input_title = rule.promptTitle.empty() ? nullptr : const_cast<char*>(rule.promptTitle.c_str());
        validation.input_message = rule.prompt.empty() ? nullptr : const_cast<char*>(rule.prompt.c_str());
        validation.error_title = rule.errorTitle.empty() ? nullptr : const_cast<char*>(rule.errorTitle.c_str());
        validation.error_message = rule.error.empty() ? nullptr : const_cast<char*>(rule.error.c_str());
        // Stop makes the spreadsheet program refuse a wrong entry instead of only warning about
        // it.
        validation.error_type = LXW_VALIDATION_ERROR_TYPE_STOP;
        check(where + " validation " + range.text(),
            worksheet_data_validation_range(sheet, range.first.row, static_cast<lxw_col_t>(range.first.column),
                range.last.row, static_cast<lxw_col_t>(range.last.column), &validation));
    }
}

void writeWorkbook(const std::string& path, CellStylePool& styles, const std::vector<const Worksheet::Data*>& sheets)
{
    lxw_workbook_options options {};
    const bool streamed
        = std::any_of(sheets.begin(), sheets.end(), [](const Worksheet::Data* sheet) { return bool(sheet->streamed); });
    if (streamed) {
        // Each row goes to the file once the next one starts, so no sheet may go back to an earlier row.
        for (const Worksheet::Data* sheet : sheets)
            if (!sheet->merges.empty() || !sheet->heights.empty())
                throw WorkbookError(WorkbookError::Kind::invalidRequest,
                    "Sheet \"" + sheet->name + "\": a workbook with streamed rows takes no merges nor row heights");
        // The option holds for the whole workbook, so one streamed sheet is enough to bar merges
        // and row heights from the others as well. The check comes before the workbook is created,
        // so its throw leaves nothing to free.
        options.constant_memory = LXW_TRUE;
    }
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    if (!workbook)
        throw WorkbookError(WorkbookError::Kind::io, "Cannot create the workbook " + path);
    try {
        FormatTable formats(workbook, styles);
        if (sheets.empty()) {
            // A workbook needs at least one sheet, so a default one is written. It lives only for
            // this save and is not added to the writer's sheets.
            Worksheet::Data empty { .name = "Sheet1", .styles = styles };
            writeSheet(workbook, formats, styles, empty);
        }
        for (const Worksheet::Data* sheet : sheets)
            writeSheet(workbook, formats, styles, *sheet);
    } catch (...) {
        lxw_workbook_free(workbook);
        throw;
    }
    // Outside the try block on purpose: workbook_close frees the workbook even when saving fails,
    // so the handler above would free it a second time.
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        failed("Cannot save the workbook", error);
}

// A file made with mkstemps, removed when it goes out of scope.
struct TemporaryFile {
    // Holds the pattern at first; mkstemps then overwrites its X's in place with the name it
    // chose.
    std::string path;

    TemporaryFile(std::string pattern, int suffixLength, const std::string& purpose)
        : path(std::move(pattern))
    {
        // The six X's must stand directly before the suffix, whose length is passed: 5 for
        // ".xlsx". If this fails the constructor throws and the destructor does not run, but then
        // there is no file to remove.
        const int descriptor = mkstemps(path.data(), suffixLength);
        if (descriptor < 0)
            throw WorkbookError(WorkbookError::Kind::io, "Cannot write " + purpose + ": " + std::strerror(errno));
        // Only the name is needed from here on: the file stays on disk and the library opens it
        // again by path.
        close(descriptor);
    }
    ~TemporaryFile()
    {
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor that may run while another exception is under way.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

} // namespace

WorkbookWriter::WorkbookWriter()
    : styles_(std::make_unique<CellStylePool>())
{
}

// Defined here because the header only declares CellStylePool, and destroying its unique_ptr needs
// the complete type.
WorkbookWriter::~WorkbookWriter() = default;

// The exact name is looked up first, so asking again for a sheet returns the same one. A name that
// differs only in case is an error: with "Cargo" present, "cargo" throws.
Worksheet& WorkbookWriter::sheet(const std::string& name)
{
    for (const auto& sheet : sheets_)
        if (sheet->name() == name)
            return *sheet;
    checkSheetName(name);
    const std::string key = lowered(name);
    for (const auto& sheet : sheets_)
        if (lowered(sheet->name()) == key)
            throw WorkbookError(
                WorkbookError::Kind::invalidRequest, "A sheet named \"" + sheet->name() + "\" exists already");
    // The constructor is private and open to this class as a friend, so std::make_unique could not
    // call it. Holding sheets by pointer keeps the returned references good when the list grows.
    sheets_.push_back(std::unique_ptr<Worksheet>(new Worksheet(name, *styles_)));
    return *sheets_.back();
}

std::vector<std::string> WorkbookWriter::sheetNames() const
{
    std::vector<std::string> names;
    for (const auto& sheet : sheets_)
        names.push_back(sheet->name());
    return names;
}

void WorkbookWriter::saveToFile(const std::string& path) const
{
    // The bytes are complete before the target is touched, so a workbook that cannot be built
    // leaves an existing file at `path` as it was.
    const std::vector<char> bytes = saveToBytes();
    try {
        whole_file::write(path, std::string_view(bytes.data(), bytes.size()));
    } catch (const whole_file::WholeFileError& error) {
        throw WorkbookError(WorkbookError::Kind::io, error.what());
    }
}

// May be called repeatedly; the sheets stay as they are, but a streamed sheet's source runs again
// on each save, and so must be able to give its rows more than once.
std::vector<char> WorkbookWriter::saveToBytes() const
{
    // The library writes only files: a private temporary one (mode 0600), read back and removed.
    TemporaryFile file(
        (std::filesystem::temp_directory_path() / "vantrel-workbook-XXXXXX.xlsx").string(), 5, "a temporary workbook");
    std::vector<const Worksheet::Data*> sheets;
    for (const auto& sheet : sheets_)
        sheets.push_back(sheet->data_.get());
    writeWorkbook(file.path, *styles_, sheets);
    std::ifstream in(file.path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened leaves the stream failed without reaching its end, and is
    // reported here rather than returned as an empty workbook.
    if (!in.good() && !in.eof())
        throw WorkbookError(WorkbookError::Kind::io, "Cannot read back the temporary workbook file");
    return bytes;
}
