/*
 * Makes the report list reachable from the home routes and, in the same call, gives its export
 * kinds their layout.
 */
#include "ui/report_list_routes.h"

#include "logic/report_export_layouts.h"
#include "ui/home/home_routes.h"
#include "ui/report_list_exports.h"
#include "ui/report_list_screen.h"

void installReportListRoutes()
{
    HomeRoutes::set(HomeTarget::ReportListScreen, [](const HomeRouteArguments& arguments) {
        return new ReportListScreen(arguments.reeferCount, arguments.manifestMatchCount);
    });
    installReportExportLayouts();
}

void installReportExportLayouts()
{
    // The eight kinds listed share buildReportExport; a kind left out gets no layout here, and its
    // export would only say that it is not available yet.
    for (const ReportExportKind kind : { ReportExportKind::RecentData, ReportExportKind::RecentMonitoring,
             ReportExportKind::RecentSde, ReportExportKind::HistoryData, ReportExportKind::HistoryLoadingInformation,
             ReportExportKind::HistoryMonitoring, ReportExportKind::InputAlertRows, ReportExportKind::ErrorCodeRows })
        ReportListExports::setLayout(kind, buildReportExport);
}
