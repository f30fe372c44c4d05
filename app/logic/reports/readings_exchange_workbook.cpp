#include "logic/reports/readings_exchange_workbook.h"

#include "common/helpers/common_data.h"
#include "logic/containers/reading_numbers.h"
#include "platform/core/number_text.h"
#include "platform/workbooks/workbook_error.h"
#include "platform/workbooks/workbook_reader.h"
#include "platform/workbooks/workbook_writer.h"

#include <array>
#include <cmath>

namespace readings_exchange {

namespace {

using Text = std::optional<std::string>;

constexpr CellColor headerFill = 0x3366ff;
constexpr CellColor headerFont = 0xffffff;
constexpr CellColor evenFill = 0xccffcc;
constexpr CellColor oddFill = 0xfefe99;
constexpr CellColor alertFont = 0xf30104;

constexpr std::uint32_t tempReportColumns = 24; // A to X
constexpr std::uint32_t filledColumns = 21; // A to U: the user columns carry no fill
constexpr std::uint32_t loadingTempColumn = 7; // H
constexpr std::uint32_t userDataColumns = 6;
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

constexpr std::array<Text LoginUserDetail::*, userDataColumns> userColumns { &LoginUserDetail::userId,
    &LoginUserDetail::email, &LoginUserDetail::name, &LoginUserDetail::company, &LoginUserDetail::designation,
    &LoginUserDetail::registrationTime };

constexpr std::array<Text VoyageModel::*, 6> voyageColumns { &VoyageModel::voyageNo, &VoyageModel::myFrom,
    &VoyageModel::myTo, &VoyageModel::leftBerth, &VoyageModel::vesselName, &VoyageModel::IMONo };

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

std::optional<long long> hundredths(const Text& text)
{
    const std::string trimmed = trimmedText(text.value_or(""));
    if (trimmed.empty())
        return 0;
    const std::optional<double> value = parseDecimal(trimmed);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return std::llround(roundToTwoDecimals(*value) * 100);
}

std::string cellText(const SheetCell& cell)
{
    return CommonData::convertValidStringFromCell(cell.value());
}

std::string keptCharacters(const std::string& text, std::string_view kept)
{
    std::string result;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || kept.find(c) != std::string_view::npos)
            result += c;
    }
    return result;
}

// The read cells of a row, each of which must exist in the file.
std::vector<std::string> requiredCells(const WorkbookSheet& sheet, std::uint32_t row, std::uint32_t width)
{
    std::vector<std::string> texts;
    texts.reserve(width);
    try {
        for (std::uint32_t column = 0; column < width; ++column)
            texts.push_back(cellText(sheet.requireCell(row, column)));
    } catch (const WorkbookError& error) {
        throw InvalidExchangeFile(error.what());
    }
    return texts;
}

TempDataModel readingOf(const std::vector<std::string>& cells)
{
    TempDataModel reading;
    const std::string& stamp = cells[0];
    const std::size_t firstSpace = stamp.find(' ');
    if (firstSpace == std::string::npos) {
        reading.reportDate = stamp;
        reading.reportTime = stamp;
    } else {
        reading.reportDate = stamp.substr(0, firstSpace);
        reading.reportTime = stamp.substr(stamp.rfind(' ') + 1);
    }
    reading.containerNo = normalisedContainerNumber(cells[1]);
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
    static const std::vector<std::string> headers { "Report date", "ContainerNo", "stowagePosition", "POL", "POD",
        "commodity", "Set Temp", "Loading Temp", "DAT", "RAT", "Fresh Air", "CO2(set)", "CO2(actual)", "O2(set)",
        "O2(actual)", "CA", "CT", "Ambient", "Sea", "Remark", "Error code", "Username", "User Email", "Modified Date" };
    return headers;
}

const std::vector<std::string>& userDataHeaders()
{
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

bool loadingTempMarked(const TempDataModel& reading)
{
    const std::optional<long long> loading = hundredths(reading.loadingTemp);
    const std::optional<long long> dat = hundredths(reading.DAT);
    return loading && dat && std::llabs(*loading - *dat) > alertHundredths;
}

std::vector<char> writeWorkbook(const std::vector<TempDataModel>& readings, const std::optional<LoginUserDetail>& user,
    const std::vector<VoyageModel>& voyages, int& fillSwitches)
{
    WorkbookWriter book;
    Worksheet& report = book.sheet(tempReportSheet);
    Worksheet& users = book.sheet(userDataSheet);
    Worksheet& voyage = book.sheet(voyageDataSheet);

    putRows(report, tempReportHeaders(), dataRowsOfTempReport(readings));
    putRows(users, userDataHeaders(), userDataRow(user ? std::vector { *user } : std::vector<LoginUserDetail> {}));
    putRows(voyage, voyageDataHeaders(), voyageDataRow(voyages));

    users.autoFit(CellRange("A2:F2"));
    voyage.autoFit(CellRange("A2:F2"));
    report.autoFit(CellRange(CellAddress(0, 0), CellAddress(0, tempReportColumns - 1)));
    const CellStyle header { .fontColor = headerFont, .fillColor = headerFill, .horizontal = HorizontalAlign::center };
    report.setStyle(CellRange(CellAddress(0, 0), CellAddress(0, tempReportColumns - 1)), header);

    for (std::uint32_t i = 0; i < readings.size(); ++i) {
        const std::uint32_t row = i + 1;
        if (i > 0 && readings[i].containerNo != readings[i - 1].containerNo)
            ++fillSwitches;
        const CellColor fill = fillSwitches % 2 == 0 ? evenFill : oddFill;
        report.setStyle(CellRange(CellAddress(row, 0), CellAddress(row, filledColumns - 1)), { .fillColor = fill });
        if (loadingTempMarked(readings[i]))
            report.setStyle(CellAddress(row, loadingTempColumn), { .fontColor = alertFont });
    }
    return book.saveToBytes();
}

ImportedReadings readWorkbook(std::string bytes)
{
    std::optional<WorkbookReader> reader;
    try {
        reader = WorkbookReader::fromBytes(std::move(bytes));
    } catch (const WorkbookError& error) {
        throw InvalidExchangeFile(error.what());
    }

    ImportedReadings imported;
    if (const WorkbookSheet* sheet = reader->findSheet(tempReportSheet)) {
        const std::uint32_t width = std::min(sheet->columnCount(), tempReportColumns);
        for (std::uint32_t row = 1; row < sheet->rowCount(); ++row) {
            if (width < 2 || !sheet->cell(row, 1).hasValue())
                continue;
            TempDataModel reading = readingOf(requiredCells(*sheet, row, width));
            if (!reading.containerNo->empty())
                imported.rows.push_back(std::move(reading));
        }
    }
    if (const WorkbookSheet* sheet = reader->findSheet(userDataSheet)) {
        const std::uint32_t width = std::min(sheet->columnCount(), userDataColumns);
        for (std::uint32_t row = 1; row < sheet->rowCount(); ++row) {
            if (width < 1 || !sheet->cell(row, 0).hasValue())
                continue;
            const std::vector<std::string> cells = requiredCells(*sheet, row, width);
            LoginUserDetail sender;
            for (std::size_t column = 0; column < cells.size(); ++column)
                sender.*userColumns[column] = cells[column];
            imported.sender = std::move(sender);
        }
    }
    return imported;
}

} // namespace readings_exchange
