/*
 * Builds two temperature workbooks in memory, one of the open report and one of filtered rows.
 * Both exports take the same path: name the file, refuse an empty list, let writeTable lay out the
 * header, labels and data, then put the red font on marked cells and save the bytes. The columns
 * table drives labels, values and cell positions alike. The two differ in how many columns they
 * show and in the rules behind their marks.
 */
#include "logic/reports/report_alert_rules.h"
#include "logic/reports/report_export_cells.h"
#include "logic/reports/report_exports.h"
#include "models/temp_data_model.h"

#include <array>
#include <stdexcept>

namespace report_exports {

namespace {

using Field = OptionalText TempDataModel::*;

// These indexes count from 0, while the merge ranges in writeTable are fixed texts in sheet
// notation. Moving a row or column here means changing those texts by hand too.
constexpr std::uint32_t headerRow = 1; // row 2
constexpr std::uint32_t firstLabelRow = 3; // rows 4 and 5
constexpr std::uint32_t firstDataRow = 5; // row 6
constexpr std::uint32_t firstColumn = 1; // B, styled but without a label
constexpr std::uint32_t lastFilteredColumn = 19; // T
constexpr std::uint32_t lastDataColumn = 22; // W

// One sheet column: two stacked labels and the reading's member shown below them.
struct Column {
    const char* label; // row 4
    const char* subLabel; // row 5
    Field field;
    // True writes the value through setNumberCell, so an unreadable text leaves the cell empty;
    // false writes the text as it is.
    bool number;
};

// Columns C to W of the data rows.
const std::array<Column, 21> columns { {
    { "Container No.", "", &TempDataModel::containerNo, false },
    { "Stowage", "Position", &TempDataModel::stowagePosition, true },
    { "POL", "", &TempDataModel::POL, false },
    { "POD", "", &TempDataModel::POD, false },
    { "Commodity", "", &TempDataModel::commodity, false },
    { "Set Temp", "", &TempDataModel::setTemp, true },
    { "Loading Temp", "", &TempDataModel::loadingTemp, true },
    { "DAT", "", &TempDataModel::DAT, true },
    { "RAT", "", &TempDataModel::RAT, true },
    { "Fresh Air", "", &TempDataModel::freshAir, false },
    { "CO2", "Set", &TempDataModel::CO2set, true },
    { "", "Actual", &TempDataModel::CO2actual, true },
    { "O2", "Set", &TempDataModel::O2set, true },
    { "", "Actual", &TempDataModel::O2actual, true },
    { "CA", "", &TempDataModel::CA, false },
    { "CT", "", &TempDataModel::CT, false },
    { "Error", "Code", &TempDataModel::errorCode, false },
    { "Remarks", "", &TempDataModel::remark, false },
    { "Additional Loading Information", "Date", &TempDataModel::loadingDate, false },
    { "", "Time", &TempDataModel::loadingTime, false },
    { "", "Other Information", &TempDataModel::otherInformation, false },
} };

// Entry i of columns sits in sheet column columnC + i: the loading date is entry 18, so it lands
// at index 20, column U.
constexpr std::uint32_t columnC = 2;

// Searches the table for the member, so the marks follow when entries are reordered. DAT is entry
// 7 and gives 2 + 7 = 9, column J. A member without an entry falls back to column C.
std::uint32_t columnOf(Field field)
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].field == field)
            return columnC + static_cast<std::uint32_t>(i);
    return columnC;
}

// One rule of the filtered workbook. The title has to match a rule's title exactly, since it is
// the key that finds the limit.
struct AlertCheck {
    Field marked; // the column that turns red
    Field first;
    Field second;
    const char* title;
};

// The filtered rows' marks; the CO2 and O2 rules mark the set columns.
const std::array<AlertCheck, 5> filteredChecks { {
    { &TempDataModel::loadingTemp, &TempDataModel::loadingTemp, &TempDataModel::setTemp, "Loading temp - Set temp" },
    { &TempDataModel::DAT, &TempDataModel::DAT, &TempDataModel::setTemp, "Delivery air temp - Set temp" },
    { &TempDataModel::RAT, &TempDataModel::RAT, &TempDataModel::DAT, "Ret. air temp - Del. air temp" },
    { &TempDataModel::CO2set, &TempDataModel::CO2actual, &TempDataModel::CO2set, "CO2 (actual) - CO2(set)" },
    { &TempDataModel::O2set, &TempDataModel::O2actual, &TempDataModel::O2set, "O2(actual) - O2(set)" },
} };

// Row 2 from the first row, the two label rows and the data cells of every row, unmarked.
void writeTable(Worksheet& sheet, const std::vector<TempDataModel>& rows, std::uint32_t lastColumn)
{
    // The report date and both weather values come from the first row alone. The list must not be
    // empty here, which both exports ensure by calling requireRows first.
    const TempDataModel& first = rows.front();
    const CellStyle header = headerStyle();
    sheet.setText({ headerRow, 1 }, "Date");
    sheet.setText({ headerRow, 2 }, textOf(first.reportDate));
    sheet.setText({ headerRow, 6 }, "Ambient");
    setNumberCell(sheet, { headerRow, 7 }, first.AmbientTemp);
    sheet.setText({ headerRow, 10 }, "Seawater");
    setNumberCell(sheet, { headerRow, 11 }, first.SeaWaterTemp);
    for (const std::uint32_t column : { 1u, 6u, 10u })
        sheet.setStyle(CellAddress(headerRow, column), header);

    // A smaller lastColumn simply cuts off the end of the table, so entries left out of the
    // filtered workbook must stay last in columns.
    for (std::uint32_t column = columnC; column <= lastColumn; ++column) {
        const Column& spec = columns[column - columnC];
        sheet.setText({ firstLabelRow, column }, spec.label);
        sheet.setText({ firstLabelRow + 1, column }, spec.subLabel);
    }
    sheet.setStyle(CellRange({ firstLabelRow, firstColumn }, { firstLabelRow + 1, lastColumn }), header);
    // CO2 and O2 each head a pair of Set and Actual columns. The right-hand entry of each pair has
    // an empty label, so merging loses no text.
    sheet.merge("M4:N4");
    sheet.merge("O4:P4");
    if (lastColumn == lastDataColumn)
        sheet.merge("U4:W4");

    for (std::size_t n = 0; n < rows.size(); ++n) {
        const std::uint32_t row = firstDataRow + static_cast<std::uint32_t>(n);
        for (std::uint32_t column = columnC; column <= lastColumn; ++column) {
            const Column& spec = columns[column - columnC];
            if (spec.number)
                setNumberCell(sheet, { row, column }, rows[n].*spec.field);
            else
                sheet.setText({ row, column }, textOf(rows[n].*spec.field));
        }
    }
    // Three readings end at index 5 + 3 - 1 = 7, which is sheet row 8.
    const std::uint32_t lastRow = firstDataRow + static_cast<std::uint32_t>(rows.size()) - 1;
    sheet.autoFit(CellRange({ firstLabelRow, columnC }, { lastRow, lastColumn }));
    // The loading information's label spans three columns: fit them to their own texts.
    if (lastColumn == lastDataColumn)
        sheet.autoFit(CellRange({ firstLabelRow + 1, lastFilteredColumn + 1 }, { lastRow, lastDataColumn }));
}

void requireRows(const std::vector<TempDataModel>& rows)
{
    if (rows.empty())
        throw std::invalid_argument("No data found");
}

} // namespace

// Shows the full width with the loading information, and marks only RAT and DAT, by fixed limits
// instead of a rules list.
ExportFile exportData(const std::vector<TempDataModel>& openReportRows, const ExportMoment& moment)
{
    ExportFile file { {}, exportFileName("TempExportContainers", moment.local, moment.epochMilliseconds, "xlsx") };
    requireRows(openReportRows);
    WorkbookWriter book;
    Worksheet& sheet = book.sheet();
    writeTable(sheet, openReportRows, lastDataColumn);
    const CellStyle alert = alertFont();
    for (std::size_t n = 0; n < openReportRows.size(); ++n) {
        const TempDataModel& reading = openReportRows[n];
        const std::uint32_t row = firstDataRow + static_cast<std::uint32_t>(n);
        // This check rounds to two decimals and the DAT check below does not. With set 5, a RAT of
        // 5.504 counts as 5.5 and stays unmarked, while the same DAT is marked.
        if (returnAirMarked(reading.setTemp, reading.RAT))
            sheet.setStyle(CellAddress(row, columnOf(&TempDataModel::RAT)), alert);
        if (checkInputAlertToDat(textOf(reading.DAT), textOf(reading.setTemp)))
            sheet.setStyle(CellAddress(row, columnOf(&TempDataModel::DAT)), alert);
    }
    file.bytes = book.saveToBytes();
    return file;
}

// The filter only chooses the file name; rows of either kind go through the same five checks and
// the same layout, which ends at the remarks.
ExportFile exportDataInputAlertExcel(const std::vector<TempDataModel>& filteredRows, FilteredRows filter,
    const std::vector<InputAlertModel>& rules, const ExportMoment& moment)
{
    const char* prefix
        = filter == FilteredRows::errorCode ? "TempExportErrorCodeContainers" : "TempExportInputAlertsContainers";
    ExportFile file { {}, exportFileName(prefix, moment.local, moment.epochMilliseconds, "xlsx") };
    requireRows(filteredRows);
    WorkbookWriter book;
    Worksheet& sheet = book.sheet();
    writeTable(sheet, filteredRows, lastFilteredColumn);
    const CellStyle alert = alertFont();
    for (std::size_t n = 0; n < filteredRows.size(); ++n) {
        const TempDataModel& reading = filteredRows[n];
        const std::uint32_t row = firstDataRow + static_cast<std::uint32_t>(n);
        // The checks are independent, so one row can carry several marks. With a limit of 2, an
        // actual CO2 of 8 against a set value of 5 differs by 3 and turns the set cell red.
        for (const AlertCheck& check : filteredChecks)
            if (checkInputAlertColor(textOf(reading.*check.first), textOf(reading.*check.second), check.title, rules))
                sheet.setStyle(CellAddress(row, columnOf(check.marked)), alert);
    }
    file.bytes = book.saveToBytes();
    return file;
}

} // namespace report_exports
