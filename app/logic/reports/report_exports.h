#pragma once

#include "models/temp_data.h"
#include "platform/core/date_patterns.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct InputAlertModel;
struct TempDataModel;
struct VoyageModel;

// The report list's export files, built in memory from the screen's lists: the data and filtered-rows
// workbooks, the history workbook, the monitoring record and the shipping line's ".sde" text. Each
// gives the bytes and the name to write them under in the Downloads folder; nothing here touches a
// file, the store or the preferences, so the builds can run off the UI thread. Given no rows, each throws
// std::invalid_argument "No data found" (the screen tells the user so before calling); the workbook
// layer's errors pass through.
namespace report_exports {

// When an export is made: the local date and time for the file name and the message id, and the epoch
// milliseconds that keep two exports of one day apart.
struct ExportMoment {
    LocalDateTime local;
    std::int64_t epochMilliseconds = 0;

    static ExportMoment at(std::chrono::system_clock::time_point instant);
};

struct ExportFile {
    std::vector<char> bytes;
    std::string fileName; // "/<prefix>_<dd-MM-yyyy>_<epoch ms>.<extension>"
};

// The open report, one container per row under the report header: "TempExportContainers".
ExportFile exportData(const std::vector<TempDataModel>& openReportRows, const ExportMoment& moment);

enum class FilteredRows { inputAlerts, errorCode };

// The rows a filter found, marked by the input-alert rules of the given titles:
// "TempExportInputAlertsContainers" or "TempExportErrorCodeContainers".
ExportFile exportDataInputAlertExcel(const std::vector<TempDataModel>& filteredRows, FilteredRows filter,
    const std::vector<InputAlertModel>& rules, const ExportMoment& moment);

enum class HistoryLayout {
    data, // 21 columns, "AllTempExportContainers"
    loadingInformation, // a 22nd column of loading information, "LoadingInfoContainers"
};

struct HistoryExport {
    ExportFile file;
    int fillCounter = 0; // where the alternating fills ended: the next export starts from it
};

// Every reading of the history list, one per row, each container's rows on one of two fills. The
// counter is the screen's: 0 when it opens, carried from one export to the next.
HistoryExport exportAllData(
    const std::vector<TempDataModel>& history, HistoryLayout layout, int fillCounter, const ExportMoment& moment);

// The monitoring record of the open report: one row per reading, its supply air in the first column.
ExportFile generateExcelRecent(const std::vector<TempDataModel>& openReportRows,
    const std::optional<VoyageModel>& voyage, const ExportMoment& moment);

// The monitoring record of the history: one row per distinct container, the reading columns headed by
// the latest report date-times (oldest first; the nine latest are used).
ExportFile generateExcelHistory(const std::vector<TempDataModel>& history,
    const std::vector<TempDataModel>& distinctContainers, const std::vector<TempData>& latestDateTimes,
    const std::optional<VoyageModel>& voyage, const ExportMoment& moment);

// The open report as the shipping line's ".sde" text, one byte per character. `ediFileImportedDate`
// is the preference "EDIFileImportedDate" (absent when never written).
ExportFile sdeReport(const VoyageModel& voyage, const std::vector<TempDataModel>& openReportRows,
    const std::optional<std::string>& ediFileImportedDate, const ExportMoment& moment);

} // namespace report_exports
