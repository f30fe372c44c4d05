/*
 * Collects a sheet's cells, styles, merges, sizes and validation rules in memory; text lengths,
 * sizes, merges and rules are checked as they arrive, and a bad one throws WorkbookError. Cell
 * writes go through Data::cell, which creates a missing cell and keeps its row sorted by column.
 * Content and style are set separately, so either may come first. Streamed rows are kept as a
 * callback that is stored here without being run. autoFit measures only what is stored when it is
 * called, so it belongs after the texts, numbers and font sizes it should take into account.
 */
#include "platform/core/utf8_text.h"
#include "platform/workbooks/cell_number_text.h"
#include "platform/workbooks/workbook_error.h"
#include "platform/workbooks/workbook_writer.h"
#include "platform/workbooks/worksheet_data.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double defaultFontSize = 11;
// Room for the cell's margins and the filter button's width of a header.
constexpr double fitPadding = 2;

// Counts code points per line, not bytes. The loop runs while start <= size, so an empty text and
// the empty line after a final newline are measured too, as 0: "ab\ncdef\n" gives 2, 4 and 0,
// hence 4.
std::size_t longestLine(std::string_view text)
{
    std::size_t longest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        longest = std::max(longest, utf8CodePoints(text.substr(start, end - start)));
        start = end + 1;
    }
    return longest;
}

} // namespace

std::string validCellText(const CellAddress& address, std::string_view text)
{
    // Repaired before it is counted, so the limit applies to the text that will be stored.
    std::string valid = toWellFormedUtf8(text);
    if (utf8CodePoints(valid) > WorkbookWriter::maxTextLength)
        throw WorkbookError(
            WorkbookError::Kind::invalidRequest, "The text for " + address.text() + " is longer than 32767 characters");
    return valid;
}

// Finds the cell or creates it in column order. Filling a row from left to right takes the append
// path and needs no search. In a row with columns 0, 2 and 5, column 7 is appended, 2 is found and
// 3 is inserted before 5. Adding another cell to the same row may move its cells, so a returned
// reference must not be kept across such a call.
StoredCell& Worksheet::Data::cell(const CellAddress& address)
{
    auto& row = rows[address.row];
    if (row.empty() || row.back().column < address.column) {
        row.push_back(StoredCell { .column = address.column });
        return row.back();
    }
    auto at = std::lower_bound(row.begin(), row.end(), address.column,
        [](const StoredCell& cell, std::uint32_t column) { return cell.column < column; });
    if (at != row.end() && at->column == address.column)
        return *at;
    return *row.insert(at, StoredCell { .column = address.column });
}

// Data keeps the pool by reference, so the pool must outlive the sheet's data.
Worksheet::Worksheet(std::string name, CellStylePool& styles)
    : data_(new Data { .name = std::move(name), .styles = styles })
{
}

Worksheet::~Worksheet() = default;

const std::string& Worksheet::name() const
{
    return data_->name;
}

void Worksheet::setText(CellAddress address, std::string_view text)
{
    // Checked before the cell is looked up: a text that is too long throws without creating a cell
    // or changing an existing one.
    std::string valid = validCellText(address, text);
    StoredCell& cell = data_->cell(address);
    cell.kind = valid.empty() ? StoredCell::Kind::empty : StoredCell::Kind::text;
    cell.text = std::move(valid);
}

void Worksheet::setNumber(CellAddress address, double value)
{
    StoredCell& cell = data_->cell(address);
    cell.text.clear();
    // NaN and the infinities empty the cell instead of throwing; its style stays.
    if (!std::isfinite(value)) {
        cell.kind = StoredCell::Kind::empty;
        return;
    }
    cell.kind = StoredCell::Kind::number;
    cell.number = value;
}

void Worksheet::setStyle(CellRange range, const CellStyle& style)
{
    const CellStylePool::Id id = data_->styles.intern(style);
    // Id 0 is the style a StoredCell starts with, so there is nothing to layer, and returning here
    // avoids creating cells for the whole range.
    if (id == 0)
        return;
    for (std::uint32_t row = range.first.row; row <= range.last.row; ++row)
        for (std::uint32_t column = range.first.column; column <= range.last.column; ++column) {
            // Each address in the range gets a stored cell, even without content, so time and
            // memory grow with the area of the range.
            StoredCell& cell = data_->cell({ row, column });
            cell.style = data_->styles.layered(cell.style, id);
        }
}

void Worksheet::setOutline(CellRange range, CellBorder border)
{
    // Each edge is its own setStyle call that layers one side onto what the cells already have. A
    // corner cell passes through two of these calls, and a range of one cell through all four.
    setStyle(CellRange(range.first, { range.first.row, range.last.column }), CellStyle { .top = border });
    setStyle(CellRange({ range.last.row, range.first.column }, range.last), CellStyle { .bottom = border });
    setStyle(CellRange(range.first, { range.last.row, range.first.column }), CellStyle { .left = border });
    setStyle(CellRange({ range.first.row, range.last.column }, range.last), CellStyle { .right = border });
}

void Worksheet::merge(CellRange range)
{
    // The check against all earlier merges runs before the new one is added, so a refused merge
    // leaves the list as it was.
    for (const CellRange& earlier : data_->merges)
        if (earlier.overlaps(range))
            throw WorkbookError(WorkbookError::Kind::invalidRequest,
                "The merge " + range.text() + " overlaps the merge " + earlier.text());
    data_->merges.push_back(range);
}

void Worksheet::setColumnWidth(std::uint32_t column, double width)
{
    // NaN compares false with both bounds, so only the isfinite test stops it. A width of 0 is
    // accepted.
    if (column >= CellAddress::maxColumns || !std::isfinite(width) || width < 0
        || width > WorkbookWriter::maxColumnWidth)
        throw WorkbookError(WorkbookError::Kind::invalidRequest, "Bad width for column " + columnLetters(column));
    data_->widths[column] = width;
}

void Worksheet::setRowHeight(std::uint32_t row, double height)
{
    constexpr double maxRowHeight = 409;
    // Rows count from 0 here and from 1 in the message: a bad height for row 0 is reported as row
    // 1.
    if (row >= CellAddress::maxRows || !std::isfinite(height) || height < 0 || height > maxRowHeight)
        throw WorkbookError(WorkbookError::Kind::invalidRequest, "Bad height for row " + std::to_string(row + 1));
    data_->heights[row] = height;
}

void Worksheet::autoFit(CellRange range)
{
    // Gathered apart from the stored widths, so that the result replaces an earlier width even
    // when it is narrower. Columns without a text or number in the range do not get an entry and
    // keep the width they had.
    std::map<std::uint32_t, double> fitted;
    const auto end = data_->rows.upper_bound(range.last.row);
    for (auto row = data_->rows.lower_bound(range.first.row); row != end; ++row)
        for (const StoredCell& cell : row->second) {
            if (cell.column < range.first.column || cell.column > range.last.column)
                continue;
            std::size_t characters = 0;
            if (cell.kind == StoredCell::Kind::text)
                characters = longestLine(cell.text);
            else if (cell.kind == StoredCell::Kind::number)
                characters = cellNumberText(cell.number).size();
            else
                continue;
            const double size = data_->styles.style(cell.style).fontSize.value_or(defaultFontSize);
            // Width scales with the font size relative to the default: 10 characters at size 22
            // give 10 * 22 / 11 + 2 = 22. The cap below keeps a long text within the same limit
            // that setColumnWidth enforces.
            const double width = static_cast<double>(characters) * size / defaultFontSize + fitPadding;
            auto& best = fitted[cell.column];
            best = std::max(best, std::min(width, WorkbookWriter::maxColumnWidth));
        }
    for (const auto& [column, width] : fitted)
        data_->widths[column] = width;
}

void Worksheet::hideGridlines()
{
    data_->gridlines = false;
}

void Worksheet::printOnePageWide(PageOrientation orientation)
{
    data_->onePageWide = orientation;
}

void Worksheet::addValidation(CellRange range, const WholeNumberValidation& rule)
{
    constexpr std::size_t maxTitle = 32;
    constexpr std::size_t maxMessage = 255;
    if (utf8CodePoints(rule.promptTitle) > maxTitle || utf8CodePoints(rule.errorTitle) > maxTitle
        || utf8CodePoints(rule.prompt) > maxMessage || utf8CodePoints(rule.error) > maxMessage)
        throw WorkbookError(
            WorkbookError::Kind::invalidRequest, "Validation titles hold at most 32 characters, texts 255");
    // Checked only when both bounds are given; equal bounds pass and allow a single number.
    if (rule.minimum && rule.maximum && *rule.minimum > *rule.maximum)
        throw WorkbookError(WorkbookError::Kind::invalidRequest, "Validation minimum above its maximum");
    WholeNumberValidation valid = rule;
    valid.promptTitle = toWellFormedUtf8(rule.promptTitle);
    valid.prompt = toWellFormedUtf8(rule.prompt);
    valid.errorTitle = toWellFormedUtf8(rule.errorTitle);
    valid.error = toWellFormedUtf8(rule.error);
    data_->validations.emplace_back(range, std::move(valid));
}

void Worksheet::writeRecords(CellAddress origin, const std::vector<std::string>& headers,
    const std::vector<std::vector<std::optional<std::string>>>& records)
{
    for (std::size_t i = 0; i < headers.size(); ++i)
        setText({ origin.row, origin.column + static_cast<std::uint32_t>(i) }, headers[i]);
    // Record r goes to row origin.row + 1 + r, below the headers: with the origin in row 4,
    // records[2] fills row 7. An absent value leaves its cell untouched, whereas an empty string
    // goes through setText and empties it.
    for (std::size_t r = 0; r < records.size(); ++r)
        for (std::size_t i = 0; i < records[r].size(); ++i)
            if (records[r][i])
                setText(
                    { origin.row + 1 + static_cast<std::uint32_t>(r), origin.column + static_cast<std::uint32_t>(i) },
                    *records[r][i]);
}

void Worksheet::streamRows(std::uint32_t firstRow, std::function<void(StreamedRows&)> source)
{
    // The map is ordered by row, so its last key is the lowest row in use, and comparing that one
    // is enough. Rows that hold only styled cells count as well. With cells down to row 9,
    // streaming may start at row 10 or later.
    if (firstRow >= CellAddress::maxRows || (!data_->rows.empty() && data_->rows.rbegin()->first >= firstRow))
        throw WorkbookError(WorkbookError::Kind::invalidRequest,
            "Streamed rows of sheet \"" + data_->name + "\" must start below its cells");
    data_->streamedFrom = firstRow;
    data_->streamed = std::move(source);
}

std::optional<double> Worksheet::columnWidth(std::uint32_t column) const
{
    const auto found = data_->widths.find(column);
    if (found == data_->widths.end())
        return std::nullopt;
    return found->second;
}
