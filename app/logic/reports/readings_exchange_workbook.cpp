/*
 * Turns readings, a user and voyages into a three-sheet workbook and reads the first two back from
 * one. On writing, the small sheets are filled cell by cell, then the readings are streamed in
 * pieces, coloured by container. On reading, each row passes through ExchangeSheetRows, which
 * notes missing cells, and then becomes a reading or the sender; the missing cells are judged once
 * the last row is in. The member tables set the column order, for readings and users in both
 * directions, so they must stay in step with the header lists.
 */
#include "logic/reports/readings_exchange_workbook.h"

#include "common/helpers/common_data.h"
#include "logic/containers/reading_numbers.h"
#include "models/voyage_model.h"
#include "platform/core/number_text.h"
#include "platform/core/trimmed_text.h"
#include "platform/workbooks/workbook_error.h"
#include "platform/workbooks/workbook_reader.h"
#include "platform/workbooks/workbook_writer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace readings_exchange {

namespace {

using Text = std::optional<std::string>;

constexpr CellColor headerFill = 0x3366ff;
constexpr CellColor headerFont = 0xffffff;
// The parity of the running count of fill changes picks between these two, so neighbouring
// containers stand apart.
constexpr CellColor evenFill = 0xccffcc;
constexpr CellColor oddFill = 0xfefe99;
constexpr CellColor alertFont = 0xf30104;

constexpr std::uint32_t tempReportColumns = 24; // A to X
constexpr std::uint32_t filledColumns = 21; // A to U: the user columns carry no fill
constexpr std::uint32_t loadingTempColumn = 7; // H
constexpr std::uint32_t userDataColumns = 6;
// Readings at hand go to the sheet in copies of this many, not in one copy of them all.
constexpr std::size_t readingsPerCopiedPiece = 2000;
// Hundredths: a difference above 0.50 is marked, 0.50 itself is not.
constexpr long long alertHundredths = 50;

// The reading's keys of columns C to X, in column order ("Remark" before "Error code").
constexpr std::array<Text TempDataModel::*, tempReportColumns - 2> readingColumns { &TempDataModel::stowagePosition,
    &TempDataModel::POL, &TempDataModel::POD, &TempDataModel::commodity, &TempDataModel::setTemp,
    &TempDataModel::loadingTemp, &TempDataModel::DAT, &TempDataModel::RAT, &TempDataModel::freshAir,
    &TempDataModel::CO2set, &TempDataModel::CO2actual, &TempDataModel::O2set, &TempDataModel::O2actual,
    &TempDataModel::CA, &TempDataModel::CT, &TempDataModel::AmbientTemp, &TempDataModel::SeaWaterTemp,
    &TempDataModel::remark, &TempDataModel::errorCode, &TempDataModel::userName, &TempDataModel::userEmail,
    &TempDataModel::modifiedTempReportDate };

// Column order of "UserData", used for writing and for reading back: a change here must be made in
// userDataHeaders too.
constexpr std::array<Text LoginUserDetail::*, userDataColumns> userColumns { &LoginUserDetail::userId,
    &LoginUserDetail::email, &LoginUserDetail::name, &LoginUserDetail::company, &LoginUserDetail::designation,
    &LoginUserDetail::registrationTime };

constexpr std::array<Text VoyageModel::*, 6> voyageColumns { &VoyageModel::voyageNo, &VoyageModel::myFrom,
    &VoyageModel::myTo, &VoyageModel::leftBerth, &VoyageModel::vesselName, &VoyageModel::IMONo };

// Pairs headers[i] with columns[i] by position alone, so `headers` needs at least `count` entries.
// An absent member becomes the empty text.
template <class Record, std::size_t count>
std::vector<CellRow> rowsOf(const std::vector<Record>& records, const std::array<Text Record::*, count>& columns,
    const std::vector<std::string>& headers)
{
    std::vector<CellRow> rows;
    rows.reserve(records.size());
    for (const Record& record : records) {
        CellRow row;
        row.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            row.emplace_back(headers[i], (record.*columns[i]).value_or(""));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Headers in row 1, then one row of values per entry; every value is a text cell, "" included, so
// a reader finds a cell in every column.
void putRows(Worksheet& sheet, const std::vector<std::string>& headers, const std::vector<CellRow>& rows)
{
    for (std::uint32_t column = 0; column < headers.size(); ++column)
        sheet.setText(CellAddress(0, column), headers[column]);
    for (std::uint32_t r = 0; r < rows.size(); ++r) {
        for (std::uint32_t column = 0; column < rows[r].size(); ++column)
            sheet.setText(CellAddress(r + 1, column), rows[r][column].second);
    }
}

// Whole hundredths let the limit be compared exactly, free of binary fractions: "-17.9" gives
// -1790. Empty or absent text gives 0, while text that is no finite number gives nothing, which
// keeps the reading from being marked.
std::optional<long long> hundredths(const Text& text)
{
    const std::string trimmed = trimmedText(text.value_or(""));
    if (trimmed.empty())
        return 0;
    const std::optional<double> value = parseDecimal(trimmed);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    // Rounded, not cut off: 0.29 * 100 falls just below 29 as a double, and truncation would give
    // 28.
    return std::llround(roundToTwoDecimals(*value) * 100);
}

std::string cellText(const SheetCell& cell)
{
    return CommonData::convertValidStringFromCell(cell.value());
}

// Filters character by character and keeps the order: with ".-" kept, "-17.9 C" becomes "-17.9". A
// text with no digit and no kept character comes out empty.
std::string keptCharacters(const std::string& text, std::string_view kept)
{
    std::string result;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || kept.find(c) != std::string_view::npos)
            result += c;
    }
    return result;
}

// The rows of a sheet that the exchange reads, as they come: below the header, those whose `keyColumn`
// holds a value, each as the texts of its first cells up to the sheet's width (its widest row, at most
// `maxWidth`), every one of which must exist. The width is known only after the last row, so a read
// row found narrower than it fails the read then, as the first absent cell of the rows in order.
class ExchangeSheetRows {
public:
    ExchangeSheetRows(std::uint32_t keyColumn, std::uint32_t maxWidth)
        : keyColumn_(keyColumn)
        , maxWidth_(maxWidth)
    {
    }

    // The row's texts, or nothing when it is not read or already lacks a cell.
    std::optional<std::vector<std::string>> take(const WorkbookSheet& sheet, std::uint32_t row)
    {
        // Done before any row is passed over, so the header and rows without a key value count
        // towards the width too.
        width_ = std::max(width_, std::min(sheet.columnCount(), maxWidth_));
        if (row == 0 || !sheet.cell(row, keyColumn_).hasValue())
            return std::nullopt;
        const std::uint32_t length = std::min(sheet.rowLength(row), maxWidth_);
        std::vector<std::string> texts;
        texts.reserve(length);
        for (std::uint32_t column = 0; column < length; ++column) {
            const SheetCell& cell = sheet.cell(row, column);
            if (!cell.present()) {
                // The row is held back, but its gap stays noted so that check can fail the whole
                // read for it.
                gaps_.push_back({ row, column });
                return std::nullopt;
            }
            texts.push_back(cellText(cell));
        }
        // The row may still prove too narrow. One of 21 cells notes column 21: if the final width
        // is 21 it passes, but if a later row brings the width to 24, check fails it.
        if (length < maxWidth_)
            gaps_.push_back({ row, length });
        return texts;
    }

    // After the sheet's last row: throws InvalidExchangeFile for the first read row that lacks a cell
    // within the width.
    void check(const std::string& sheet) const
    {
        // A row leaves at most one gap and gaps are added as rows come, so the first match is the
        // earliest faulty row.
        for (const Gap& gap : gaps_)
            if (gap.column < width_)
                throw InvalidExchangeFile(WorkbookSheet::missingCell(sheet, gap.row, gap.column).what());
    }

private:
    struct Gap {
        std::uint32_t row;
        std::uint32_t column;
    };

    std::uint32_t keyColumn_;
    std::uint32_t maxWidth_;
    // Only grows, and is final only after the sheet's last row; until then a gap cannot be judged.
    std::uint32_t width_ = 0;
    // The first absent column of each read row shorter than `maxWidth_`, in row order.
    std::vector<Gap> gaps_;
};

// Needs at least two cells, which holds for rows that take let through on a value in column 1.
// More than 24 would run past readingColumns; take cuts rows at that width.
TempDataModel readingOf(const std::vector<std::string>& cells)
{
    TempDataModel reading;
    const std::string& stamp = cells[0];
    // The date ends at the first space and the time starts after the last, so extra spaces between
    // them do no harm. A stamp without a space goes whole into both fields, leaving neither
    // absent.
    const std::size_t firstSpace = stamp.find(' ');
    if (firstSpace == std::string::npos) {
        reading.reportDate = stamp;
        reading.reportTime = stamp;
    } else {
        reading.reportDate = stamp.substr(0, firstSpace);
        reading.reportTime = stamp.substr(stamp.rfind(' ') + 1);
    }
    reading.containerNo = normalisedContainerNumber(cells[1]);
    // Columns beyond the row's end leave their members absent, whereas an empty cell within it
    // gives a present, empty text.
    for (std::size_t column = 2; column < cells.size(); ++column)
        reading.*readingColumns[column - 2] = cells[column];
    // Units typed into the temperatures ("-17.9 C") and the CO2 set point ("6 %") are dropped.
    if (reading.DAT)
        reading.DAT = keptCharacters(*reading.DAT, ".-");
    if (reading.RAT)
        reading.RAT = keptCharacters(*reading.RAT, ".-");
    if (reading.CO2set)
        reading.CO2set = keptCharacters(*reading.CO2set, ".");
    return reading;
}

} // namespace

const std::vector<std::string>& tempReportHeaders()
{
    // The first two headers belong to the joined date and time and to the container number; the
    // rest follow readingColumns, two places on.
    static const std::vector<std::string> headers { "Report date", "ContainerNo", "stowagePosition", "POL", "POD",
        "commodity", "Set Temp", "Loading Temp", "DAT", "RAT", "Fresh Air", "CO2(set)", "CO2(actual)", "O2(set)",
        "O2(actual)", "CA", "CT", "Ambient", "Sea", "Remark", "Error code", "Username", "User Email", "Modified Date" };
    return headers;
}

const std::vector<std::string>& userDataHeaders()
{
    // The line break is part of the header text. Reading goes by column position and skips row 0,
    // so header wording does not affect an import.
    static const std::vector<std::string> headers { "UserId", "Email", "Name", "Company", "Designation",
        "Registration\nDate" };
    return headers;
}

const std::vector<std::string>& voyageDataHeaders()
{
    static const std::vector<std::string> headers { "VoyageNo", "My From", "My To", "Left Berth", "Vessel Name",
        "IMO No." };
    return headers;
}

std::vector<CellRow> dataRowsOfTempReport(const std::vector<TempDataModel>& readings)
{
    const std::vector<std::string>& headers = tempReportHeaders();
    std::vector<CellRow> rows;
    rows.reserve(readings.size());
    for (const TempDataModel& reading : readings) {
        CellRow row;
        row.reserve(tempReportColumns);
        // Date and time share one cell with a space between, which readingOf splits again. The
        // space is written even when one or both are absent.
        row.emplace_back(headers[0], reading.reportDate.value_or("") + " " + reading.reportTime.value_or(""));
        row.emplace_back(headers[1], reading.containerNo.value_or(""));
        for (std::size_t i = 0; i < readingColumns.size(); ++i)
            row.emplace_back(headers[i + 2], (reading.*readingColumns[i]).value_or(""));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CellRow> userDataRow(const std::vector<LoginUserDetail>& users)
{
    return rowsOf(users, userColumns, userDataHeaders());
}

std::vector<CellRow> voyageDataRow(const std::vector<VoyageModel>& voyages)
{
    return rowsOf(voyages, voyageColumns, voyageDataHeaders());
}

// A loading temperature of "-18.00" against a DAT of "-17.50" gives 1800 - 1750 = 50 hundredths
// and no mark; against "-17.49" it gives 51 and is marked.
bool loadingTempMarked(const TempDataModel& reading)
{
    const std::optional<long long> loading = hundredths(reading.loadingTemp);
    const std::optional<long long> dat = hundredths(reading.DAT);
    return loading && dat && std::llabs(*loading - *dat) > alertHundredths;
}

std::vector<char> writeWorkbook(const ReadingPieces& readings, const std::optional<LoginUserDetail>& user,
    const std::vector<VoyageModel>& voyages, int& fillSwitches)
{
    WorkbookWriter book;
    Worksheet& report = book.sheet(tempReportSheet);
    Worksheet& users = book.sheet(userDataSheet);
    Worksheet& voyage = book.sheet(voyageDataSheet);

    // Only the header goes in here; the readings follow through streamRows below it.
    putRows(report, tempReportHeaders(), {});
    // Without a user the sheet still exists, with its header and no data row.
    putRows(users, userDataHeaders(), userDataRow(user ? std::vector { *user } : std::vector<LoginUserDetail> {}));
    putRows(voyage, voyageDataHeaders(), voyageDataRow(voyages));

    users.autoFit(CellRange("A2:F2"));
    voyage.autoFit(CellRange("A2:F2"));
    // Covers the header row alone, as no reading has been written yet.
    report.autoFit(CellRange(CellAddress(0, 0), CellAddress(0, tempReportColumns - 1)));
    const CellStyle header { .fontColor = headerFont, .fillColor = headerFill, .horizontal = HorizontalAlign::center };
    report.setStyle(CellRange(CellAddress(0, 0), CellAddress(0, tempReportColumns - 1)), header);

    // Counted in a local and handed back only after the bytes are made, so an error on the way
    // leaves the caller's count untouched.
    int switches = fillSwitches;
    report.streamRows(1, [&readings, &switches](StreamedRows& rows) {
        const StreamedRows::Style fills[]
            = { rows.style({ .fillColor = evenFill }), rows.style({ .fillColor = oddFill }) };
        const StreamedRows::Style markedFills[] = { rows.style({ .fontColor = alertFont, .fillColor = evenFill }),
            rows.style({ .fontColor = alertFont, .fillColor = oddFill }) };
        // The first row must not count as a change, since there is no container before it to
        // compare with. Both variables live outside the loop over pieces, so a container split
        // between two pieces keeps its colour.
        bool first = true;
        std::optional<std::string> lastContainer;
        for (std::vector<TempDataModel> piece = readings(); !piece.empty(); piece = readings()) {
            const std::vector<CellRow> cells = dataRowsOfTempReport(piece);
            for (std::size_t i = 0; i < piece.size(); ++i) {
                // With a starting count of 3 and containers A, A, B, both A rows take the odd fill
                // and B raises the count to 4 and takes the even one. A container that returns
                // after another counts as a change again.
                if (!first && piece[i].containerNo != lastContainer)
                    ++switches;
                first = false;
                lastContainer = piece[i].containerNo;
                const std::size_t colour = switches % 2 == 0 ? 0 : 1;
                const bool marked = loadingTempMarked(piece[i]);
                for (std::uint32_t column = 0; column < tempReportColumns; ++column) {
                    StreamedRows::Style style = 0;
                    // The red font replaces the plain fill style in the loading temperature's cell
                    // only, and keeps the row's fill colour.
                    if (column < filledColumns)
                        style = marked && column == loadingTempColumn ? markedFills[colour] : fills[colour];
                    rows.setText(column, cells[i][column].second, style);
                }
                rows.endRow();
            }
        }
    });
    std::vector<char> bytes = book.saveToBytes();
    fillSwitches = switches;
    return bytes;
}

std::vector<char> writeWorkbook(const std::vector<TempDataModel>& readings, const std::optional<LoginUserDetail>& user,
    const std::vector<VoyageModel>& voyages, int& fillSwitches)
{
    std::size_t next = 0;
    // Cuts the list into pieces for the other form: 4500 readings come as 2000, 2000 and 500, then
    // an empty piece that ends the writing. The captured references suffice because the call
    // finishes before this function returns.
    return writeWorkbook(
        [&readings, &next] {
            const std::size_t end = std::min(readings.size(), next + readingsPerCopiedPiece);
            std::vector<TempDataModel> piece(
                readings.begin() + std::ptrdiff_t(next), readings.begin() + std::ptrdiff_t(end));
            next = end;
            return piece;
        },
        user, voyages, fillSwitches);
}

ImportedReadings readWorkbook(std::string bytes)
{
    ImportedReadings imported;
    // A reading row is read when its container cell holds a value, a user row when its first cell
    // does.
    ExchangeSheetRows readings(1, tempReportColumns);
    ExchangeSheetRows users(0, userDataColumns);
    // Row by row: the rows of a large voyage are never held as cells and as readings at once.
    try {
        WorkbookReader::forEachRowOfSheets(
            std::move(bytes), [](const std::string& name) { return name == tempReportSheet || name == userDataSheet; },
            [&](const WorkbookSheet& sheet, std::uint32_t row) {
                if (sheet.name() == tempReportSheet) {
                    if (std::optional<std::vector<std::string>> cells = readings.take(sheet, row)) {
                        TempDataModel reading = readingOf(*cells);
                        // A cell can hold a value and still give an empty number once normalised;
                        // such a row is dropped here, though a gap it left still counts in check.
                        if (!reading.containerNo->empty())
                            imported.rows.push_back(std::move(reading));
                    }
                } else if (std::optional<std::vector<std::string>> cells = users.take(sheet, row)) {
                    // Built afresh for each row, so the last row replaces the sender whole and no
                    // field of an earlier row shows through.
                    LoginUserDetail sender;
                    for (std::size_t column = 0; column < cells->size(); ++column)
                        sender.*userColumns[column] = (*cells)[column];
                    imported.sender = std::move(sender);
                }
            },
            [&](const std::string& name) {
                // Forgets all that was gathered from the named sheet, its width and gaps included.
                // Rows given for it afterwards then start from nothing instead of adding to the
                // earlier ones.
                if (name == tempReportSheet) {
                    readings = ExchangeSheetRows(1, tempReportColumns);
                    imported.rows.clear();
                } else {
                    users = ExchangeSheetRows(0, userDataColumns);
                    imported.sender.reset();
                }
            });
    } catch (const WorkbookError& error) {
        // Callers get one exception type for a file that cannot be read, with the reader's reason
        // kept in its text.
        throw InvalidExchangeFile(error.what());
    }
    // Possible only now that the widths are final. When both sheets have a gap, the one in "Temp
    // Report" is reported.
    readings.check(tempReportSheet);
    users.check(userDataSheet);
    return imported;
}

} // namespace readings_exchange
