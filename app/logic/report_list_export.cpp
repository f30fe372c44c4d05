/*
 * Gives the caption of an export kind. The open report and the history share captions for their
 * data and monitoring exports, so a caption alone does not identify a kind.
 */
#include "logic/report_list_export.h"

std::string reportExportFormatText(ReportExportKind kind)
{
    switch (kind) {
    case ReportExportKind::RecentData:
    case ReportExportKind::HistoryData:
        return "Data export to excel";
    case ReportExportKind::RecentMonitoring:
    case ReportExportKind::HistoryMonitoring:
        return "OPS-CONT-07 to excel";
    case ReportExportKind::RecentSde:
        return "Zevaruvu to sde";
    case ReportExportKind::HistoryLoadingInformation:
        return "Additional loading information";
    case ReportExportKind::InputAlertRows:
        return "Input Alerts";
    case ReportExportKind::ErrorCodeRows:
        return "Error Code";
    }
    // Reached only by a value outside the enumerators, which gets an empty caption.
    return {};
}
