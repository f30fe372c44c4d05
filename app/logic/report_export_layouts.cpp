/*
 * Turns one export request into a finished file by handing the input to the writer for its kind.
 * The clock is read once at the start and that moment goes to the chosen writer, so everything it
 * stamps comes from the same instant. A writer that refuses its input throws, and the exception
 * passes through to the caller untouched.
 */
#include "logic/report_export_layouts.h"

#include "logic/report_exports.h"
#include "platform/clock.h"

#include <stdexcept>

using namespace report_exports;

ReportExportFile buildReportExport(const ReportExportInput& input)
{
    const ExportMoment moment = ExportMoment::at(Clock::instance().now());
    const auto made = [](ExportFile file, int fillCounter) {
        return ReportExportFile { std::move(file.bytes), std::move(file.fileName), fillCounter };
    };
    // Exports other than the two history workbooks return this counter unchanged, so the caller
    // can store the result whatever the kind.
    const int counter = input.historyFillCounter;
    switch (input.kind) {
    case ReportExportKind::RecentData:
        return made(exportData(input.rows, moment), counter);
    case ReportExportKind::RecentMonitoring:
        return made(generateExcelRecent(input.rows, input.voyage, moment), counter);
    case ReportExportKind::RecentSde:
        // sdeReport takes the voyage by value or reference, not as an optional, so it must exist
        // before the dereference; the monitoring writers take the optional itself.
        if (!input.voyage)
            throw std::invalid_argument("No data found");
        return made(sdeReport(*input.voyage, input.rows, input.ediFileImportedDate, moment), counter);
    case ReportExportKind::HistoryData:
    case ReportExportKind::HistoryLoadingInformation: {
        const HistoryLayout layout
            = input.kind == ReportExportKind::HistoryData ? HistoryLayout::data : HistoryLayout::loadingInformation;
        HistoryExport out = exportAllData(input.rows, layout, counter, moment);
        // The only case that returns the writer's own counter, because exportAllData advances it
        // at container changes.
        return made(std::move(out.file), out.fillCounter);
    }
    case ReportExportKind::HistoryMonitoring:
        return made(generateExcelHistory(
                        input.rows, input.distinctContainers, input.latestReportDateTimes, input.voyage, moment),
            counter);
    case ReportExportKind::InputAlertRows:
        return made(exportDataInputAlertExcel(input.rows, FilteredRows::inputAlerts, input.rules, moment), counter);
    case ReportExportKind::ErrorCodeRows:
        return made(exportDataInputAlertExcel(input.rows, FilteredRows::errorCode, input.rules, moment), counter);
    }
    throw std::invalid_argument("Unknown export");
}
