/*
 * Holds the open report's header, the readings and the repair reports for the home screen. Each
 * operation moves its argument into the view, replacing what was there, and then announces the
 * change.
 */
#include "ui/plan/state/home_report.h"

#include <algorithm>

void HomeReport::takeHeader(std::vector<std::string> header)
{
    data_.reportHeader = std::move(header);
    emit changed();
}

void HomeReport::closeReport()
{
    data_.reportHeader.clear();
    emit changed();
}

void HomeReport::takeReportSaved(bool saved)
{
    data_.reportSaved = saved;
    emit changed();
}

void HomeReport::takeReadings(std::vector<ReadingMark> readings)
{
    data_.allReadings = std::move(readings);
    emit changed();
}

void HomeReport::takeReportReadings(std::vector<ReadingMark> readings)
{
    data_.reportReadings = std::move(readings);
    emit changed();
}

void HomeReport::takeRepairReports(
    std::vector<RepairReportData> reports, std::vector<MaerskReeferMalfunctionReportModel> maerskReports)
{
    // Dates are compared as texts, larger first; a report without one counts as empty text and
    // goes last. Reports with equal dates keep the order they came in.
    std::stable_sort(reports.begin(), reports.end(),
        [](const auto& a, const auto& b) { return a.selectedDate.value_or("") > b.selectedDate.value_or(""); });
    data_.repairReports = std::move(reports);
    data_.maerskReports = std::move(maerskReports);
    emit changed();
}

void HomeReport::clear()
{
    data_.allReadings.clear();
    data_.reportHeader.clear();
    emit changed();
}
