#pragma once

#include "models/input_alert_model.h"
#include "models/temp_data.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The report list's file exports: which one, what it reads and what it gives back.

enum class ReportExportKind {
    RecentData, // "Data export to excel" of the open report
    RecentMonitoring, // "OPS-CONT-07 to excel" of the open report
    RecentSde, // "Zevaruvu to sde"
    HistoryData, // "Data export to excel" of the history
    HistoryLoadingInformation, // "Additional loading information"
    HistoryMonitoring, // "OPS-CONT-07 to excel" of the history
    InputAlertRows, // the "Input Alerts" filter's rows
    ErrorCodeRows, // the "Error Code" filter's rows
};

// A snapshot of the screen's lists, full rows, taken when the button was pressed.
struct ReportExportInput {
    ReportExportKind kind = ReportExportKind::RecentData;
    // The list the export writes: the open-report rows (by stowage position), the history list or the
    // filtered rows.
    std::vector<TempDataModel> rows;
    // History and monitoring exports: the first row of each container group, in group order.
    std::vector<TempDataModel> distinctContainers;
    // The history's newest ten report date-times, oldest first.
    std::vector<TempData> latestReportDateTimes;
    std::optional<VoyageModel> voyage;
    // The preference list "NewReportData" as the screen read it.
    std::vector<std::string> reportHeader;
    std::vector<InputAlertModel> rules;
    // The ".sde" text's container-list id: the preference "EDIFileImportedDate" (absent when never set).
    std::optional<std::string> ediFileImportedDate;
    // The history workbook's fill counter: kept by the screen from one export to the next.
    int historyFillCounter = 0;
};

struct ReportExportFile {
    std::vector<char> bytes;
    // Handed to CommonWidget::downLoadFile: begins with "/".
    std::string name;
    // The fill counter after the export (history workbook only; others give back what they got).
    int historyFillCounter = 0;
};

// Builds one export's file. Runs off the UI thread; throws with a message the user can read.
using ReportExportLayout = std::function<ReportExportFile(const ReportExportInput& input)>;

// The drop-down text that names the kind ("Zevaruvu to sde").
std::string reportExportFormatText(ReportExportKind kind);
