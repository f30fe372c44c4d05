/*
 * Turns the lines of a manifest sheet or CSV file into rows, in file order. Both kinds of source
 * are reduced to a function that gives the text of a column, so one routine applies the column
 * rules and decides whether a line counts. Workbooks and CSV files can each be read from lines
 * already in memory or straight from bytes, and the first line is skipped as the header in each
 * case. Lines without a container number are dropped without a message.
 */
#include "logic/stowage/reefer_manifest_rows.h"
#include "logic/stowage/import_sheet_text.h"

#include <array>
#include <functional>

namespace {

using Text = std::optional<std::string>;
using Rule = std::string (*)(const std::string&);

// Stands in the rule table for columns taken unchanged, so that each column has a function to
// call.
std::string asWritten(const std::string& text)
{
    return text;
}

// The rule of each column, A to J, in the order of the row's fields.
const std::array<Rule, ReeferManifestRows::columns>& columnRules()
{
    static const std::array<Rule, ReeferManifestRows::columns> rules { ImportSheetText::normalisedNumber, asWritten,
        asWritten, asWritten, asWritten, asWritten, ImportSheetText::digitsAndDots, ImportSheetText::digitsAndDots,
        ImportSheetText::digitsAndDots, asWritten };
    return rules;
}

// Reads the fields a line gives; `textAt` gives none for a field the line does not hold. Nothing for a
// line without a container number.
std::optional<ReeferManifestRow> manifestRow(const std::function<Text(std::size_t)>& textAt)
{
    ReeferManifestRow::Fields fields;
    for (std::size_t column = 0; column < ReeferManifestRows::columns; ++column) {
        // A field the line does not hold stays unset, which differs from one that is present but
        // empty.
        if (const Text text = textAt(column))
            fields[column] = columnRules()[column](*text);
    }
    // Tested after the rules have run: a number cell holding only "- -" has become empty by now,
    // and the line is dropped.
    if (!fields[ReeferManifestRow::containerNumber] || fields[ReeferManifestRow::containerNumber]->empty())
        return std::nullopt;
    return ReeferManifestRow(fields);
}

std::optional<ReeferManifestRow> csvRow(const CsvReader::Line& fields)
{
    return manifestRow([&](std::size_t column) -> Text {
        // A CSV line may have fewer fields than there are columns; the ones beyond its end are
        // reported as absent.
        if (column >= fields.size())
            return std::nullopt;
        return fields[column];
    });
}

// The data row `line` of a sheet; nothing for the header, a row whose cell A holds no value or one
// without a container number.
std::optional<ReeferManifestRow> sheetRow(const WorkbookSheet& sheet, std::uint32_t line)
{
    // Cell A is checked first, so a row without a value there is dropped without its other cells
    // being read.
    if (line == 0 || !sheet.cell(line, 0).hasValue())
        return std::nullopt;
    return manifestRow([&](std::size_t column) -> Text {
        const SheetCell& cell = sheet.cell(line, static_cast<std::uint32_t>(column));
        if (!cell.hasValue())
            return std::nullopt;
        return ImportSheetText::cellText(cell);
    });
}

} // namespace

std::vector<ReeferManifestRow> ReeferManifestRows::fromSheet(const WorkbookSheet& sheet)
{
    std::vector<ReeferManifestRow> rows;
    // An upper bound: the header and the dropped rows leave some of it unused.
    rows.reserve(sheet.rowCount());
    for (std::uint32_t line = 1; line < sheet.rowCount(); ++line) {
        if (std::optional<ReeferManifestRow> row = sheetRow(sheet, line))
            rows.push_back(std::move(*row));
    }
    return rows;
}

std::vector<ReeferManifestRow> ReeferManifestRows::fromWorkbookBytes(std::string bytes, ZipLimits limits)
{
    std::vector<ReeferManifestRow> rows;
    WorkbookReader::forEachRowOfLastSheet(
        std::move(bytes),
        [&rows](const WorkbookSheet& sheet, std::uint32_t line) {
            if (std::optional<ReeferManifestRow> row = sheetRow(sheet, line))
                rows.push_back(std::move(*row));
        },
        [&rows] { rows.clear(); }, limits);
    return rows;
}

std::vector<ReeferManifestRow> ReeferManifestRows::fromCsv(const std::vector<CsvReader::Line>& lines)
{
    std::vector<ReeferManifestRow> rows;
    for (std::size_t line = 1; line < lines.size(); ++line) {
        if (std::optional<ReeferManifestRow> row = csvRow(lines[line]))
            rows.push_back(std::move(*row));
    }
    return rows;
}

std::vector<ReeferManifestRow> ReeferManifestRows::fromCsvBytes(std::string_view bytes, bool& noLines)
{
    std::vector<ReeferManifestRow> rows;
    std::size_t line = 0;
    CsvReader::forEachLine(bytes, [&](const CsvReader::Line& fields) {
        // Counts each line, the header included, and skips the first: a header with two data lines
        // leaves the counter at 3.
        if (line++ == 0)
            return;
        if (std::optional<ReeferManifestRow> row = csvRow(fields))
            rows.push_back(std::move(*row));
    });
    // True only when the file gave no line at all. A header alone gives false and an empty list,
    // so the caller can tell the two cases apart.
    noLines = line == 0;
    return rows;
}
