/*
 * Writes the reading history as a single sheet: a header row, then one row per reading in list
 * order. A column table drives both the headers and the cells, while the first and last columns
 * are composed separately. Rows of one container share a fill that switches when the container
 * number changes, and the counter behind it is returned so that the next export can continue from
 * it.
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

// A column's position in the table below is also its position on the sheet, so moving an entry
// moves the column.
struct HistoryColumn {
    const char* header;
    Field field; // none for the composed columns A and V
    bool number;
};

// Columns A to V; V only with the loading information.
const std::array<HistoryColumn, 22> historyColumns { {
    { "Report date", nullptr, false },
    { "ContainerNo", &TempDataModel::containerNo, false },
    { "stowagePosition", &TempDataModel::stowagePosition, true },
    { "POL", &TempDataModel::POL, false },
    { "POD", &TempDataModel::POD, false },
    { "commodity", &TempDataModel::commodity, false },
    { "Set Temp", &TempDataModel::setTemp, true },
    { "Loading Temp", &TempDataModel::loadingTemp, true },
    { "DAT", &TempDataModel::DAT, true },
    { "RAT", &TempDataModel::RAT, true },
    { "Fresh Air", &TempDataModel::freshAir, false },
    { "CO2(set)", &TempDataModel::CO2set, true },
    { "CO2(actual)", &TempDataModel::CO2actual, true },
    { "O2(set)", &TempDataModel::O2set, true },
    { "O2(actual)", &TempDataModel::O2actual, true },
    { "CA", &TempDataModel::CA, false },
    { "CT", &TempDataModel::CT, false },
    { "Ambient", &TempDataModel::AmbientTemp, true },
    { "Sea", &TempDataModel::SeaWaterTemp, true },
    { "Remark", &TempDataModel::remark, false },
    { "Error code", &TempDataModel::errorCode, false },
    { "Additional loading information", nullptr, false },
} };

constexpr std::uint32_t columnA = 0;
// The two alert columns are addressed by number, so these values must follow any change in the
// order of historyColumns: DAT is entry 8 and RAT entry 9, counted from 0.
constexpr std::uint32_t datColumn = 8; // DAT
constexpr std::uint32_t ratColumn = 9; // RAT
constexpr std::uint32_t columnV = 21;
constexpr std::array<CellColor, 2> containerFills { 0xccffcc, 0xfefe99 };

// As the history table on screen shows it.
std::string loadingInformation(const TempDataModel& reading)
{
    return textOf(reading.loadingDate) + " " + textOf(reading.loadingTime) + "  " + textOf(reading.otherInformation);
}

} // namespace

HistoryExport exportAllData(
    const std::vector<TempDataModel>& history, HistoryLayout layout, int fillCounter, const ExportMoment& moment)
{
    if (history.empty())
        throw std::invalid_argument("No data found");
    const bool withLoading = layout == HistoryLayout::loadingInformation;
    // Without the loading information the sheet ends at column 20 (U); header, row styles and
    // fitting all stop there.
    const std::uint32_t lastColumn = withLoading ? columnV : columnV - 1;
    const char* prefix = withLoading ? "LoadingInfoContainers" : "AllTempExportContainers";

    WorkbookWriter book;
    Worksheet& sheet = book.sheet();
    for (std::uint32_t column = columnA; column <= lastColumn; ++column)
        sheet.setText({ 0, column }, historyColumns[column].header);
    sheet.setStyle(CellRange({ 0, columnA }, { 0, lastColumn }), headerStyle());

    // Two row styles, made once: interning a style per row would dominate a long history.
    std::array<CellStyle, 2> rowStyles;
    for (std::size_t i = 0; i < rowStyles.size(); ++i)
        rowStyles[i] = CellStyle { .fillColor = containerFills[i], .horizontal = HorizontalAlign::left };
    const CellStyle alert = alertFont();

    for (std::size_t n = 0; n < history.size(); ++n) {
        const TempDataModel& reading = history[n];
        const std::uint32_t row = static_cast<std::uint32_t>(n) + 1;
        // Compares neighbours only, so a container that returns after another one counts as a
        // change again. With a counter of 0 and containers A, A, B, the rows use fills 0, 0, 1 and
        // 1 is returned. The first row has no predecessor and keeps the fill of the counter passed
        // in.
        if (n > 0 && reading.containerNo != history[n - 1].containerNo)
            ++fillCounter;
        sheet.setText({ row, columnA }, textOf(reading.reportDate) + " " + textOf(reading.reportTime));
        // Runs over B to U only: the table entries for A and V hold a null member pointer, which
        // must not be dereferenced.
        for (std::uint32_t column = columnA + 1; column < columnV; ++column) {
            const HistoryColumn& spec = historyColumns[column];
            if (spec.number)
                setNumberCell(sheet, { row, column }, reading.*spec.field);
            else
                sheet.setText({ row, column }, textOf(reading.*spec.field));
        }
        if (withLoading)
            sheet.setText({ row, columnV }, loadingInformation(reading));
        // The row style goes on before the alert font, so that the red lands on top of the
        // finished row. Testing the remainder against 0 keeps the index at 0 or 1 for a negative
        // counter too.
        sheet.setStyle(CellRange({ row, columnA }, { row, lastColumn }), rowStyles[fillCounter % 2 == 0 ? 0 : 1]);
        if (returnAirMarked(reading.setTemp, reading.RAT))
            sheet.setStyle(CellAddress(row, ratColumn), alert);
        if (checkInputAlertToDat(textOf(reading.DAT), textOf(reading.setTemp)))
            sheet.setStyle(CellAddress(row, datColumn), alert);
    }
    // Fitting comes last, when the texts are in place. Row 0 is the header, so the last reading
    // sits in row history.size().
    sheet.autoFit(CellRange({ 0, columnA }, { static_cast<std::uint32_t>(history.size()), lastColumn }));

    return { { book.saveToBytes(), exportFileName(prefix, moment.local, moment.epochMilliseconds, "xlsx") },
        fillCounter };
}

} // namespace report_exports
