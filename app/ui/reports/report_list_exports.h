#pragma once

#include "logic/reports/report_exports.h"
#include "platform/core/lifetime.h"

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// The report list's file exports: each builds its file off the UI thread under the screen's busy layer,
// writes it to the Downloads folder and opens the "Download File" dialog ("Open" for the workbooks,
// "Share" for the ".sde" text). Nothing to export shows "No data found"; a failed build or write shows
// its text. One export runs at a time: a press while one runs is ignored.
class ReportListExports : public QObject {
    Q_OBJECT
public:
    explicit ReportListExports(QWidget* screen);

    void exportData(const std::vector<TempDataModel>& openReportRows);
    // `errorCode`: the "Error Code" filter's rows, else the "Input Alerts" filter's.
    void exportDataInputAlertExcel(
        const std::vector<TempDataModel>& filteredRows, bool errorCode, const std::vector<InputAlertModel>& rules);
    void exportAllData(const std::vector<TempDataModel>& history, report_exports::HistoryLayout layout);
    void generateExcelRecent(
        const std::vector<TempDataModel>& openReportRows, const std::optional<VoyageModel>& voyage);
    void generateExcelHistory(const std::vector<TempDataModel>& history,
        const std::vector<TempDataModel>& distinctContainers, const std::vector<TempData>& latestDateTimes,
        const std::optional<VoyageModel>& voyage);
    // Reads the preference "EDIFileImportedDate" when pressed.
    void sdeReport(const std::optional<VoyageModel>& voyage, const std::vector<TempDataModel>& openReportRows);

    bool isRunning() const { return running_; }
    // Where the history's alternating fills ended; 0 for a new screen.

signals:
    // The file is written and its dialog is open, or the export failed and said so.
    void exportEnded();

private:
    using Build = std::function<report_exports::ExportFile(const report_exports::ExportMoment&)>;
    void run(bool hasRows, Build build, bool offerOpen);
    void end();

    QWidget* screen_;
    bool running_ = false;
    int fillCounter_ = 0;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
