#pragma once

#include "logic/report_list_export.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

// The one way out of the report list for files. Every export button hands its kind and the ids of the
// rows to write here; the full rows are read on the store worker, the file is built and written off the
// UI thread, one export at a time under the screen's busy overlay, and the "Download File" dialog
// follows. A failure shows its text.
class ReportListExports : public QObject {
    Q_OBJECT
public:
    struct Request {
        std::vector<int64_t> rowIds; // in the order to write
        std::vector<int64_t> distinctContainerIds;
        std::vector<TempData> latestReportDateTimes;
        std::optional<VoyageModel> voyage;
        std::vector<std::string> reportHeader;
        std::vector<InputAlertModel> rules;
    };

    explicit ReportListExports(QWidget* screen);

    // Ignored while another export runs. A kind without a layout says it is not available yet.
    void run(ReportExportKind kind, Request request);
    bool isRunning() const { return running_; }
    int historyFillCounter() const { return historyFillCounter_; }

    // The layouts plug in here at start-up; an empty one takes the kind out again.
    static void setLayout(ReportExportKind kind, ReportExportLayout layout);
    static bool hasLayout(ReportExportKind kind);

signals:
    // After the dialog was opened for the written file, or the failure was shown (empty path).
    void finished(const QString& path);

private:
    void build(ReportExportInput input);
    void fail(const std::exception& error);
    void end();

    QPointer<QWidget> screen_;
    bool running_ = false;
    int historyFillCounter_ = 0;
};
