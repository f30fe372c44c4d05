/*
 * Runs one report export at a time for a screen: it reads the rows, has the layout registered for
 * the kind build the file in the background, stores it and offers it in a dialog. Layouts are
 * shared by the whole program and must be registered before run() is called for their kind. Both
 * success and failure pass through end(), which lifts the overlay and admits the next export.
 */
#include "ui/report_list_exports.h"

#include "common/common_widget.h"
#include "common/sql_helper_voyage.h"
#include "platform/background_task.h"
#include "platform/loading_overlay.h"
#include "platform/preferences_store.h"
#include "platform/toast.h"
#include "ui/download_file_dialog.h"

#include <map>

namespace {

std::map<ReportExportKind, ReportExportLayout>& layouts()
{
    // Created on first use, so registration works even during static initialisation.
    static std::map<ReportExportKind, ReportExportLayout> registered;
    return registered;
}

} // namespace

ReportListExports::ReportListExports(QWidget* screen)
    : QObject(screen)
    , screen_(screen)
{
}

void ReportListExports::setLayout(ReportExportKind kind, ReportExportLayout layout)
{
    // An empty layout withdraws the kind, so hasLayout() never finds an entry set to nothing.
    if (layout)
        layouts()[kind] = std::move(layout);
    else
        layouts().erase(kind);
}

bool ReportListExports::hasLayout(ReportExportKind kind)
{
    return layouts().count(kind) > 0;
}

void ReportListExports::run(ReportExportKind kind, Request request)
{
    // A refused request, here or for want of a layout, emits no finished().
    if (running_)
        return;
    if (!hasLayout(kind)) {
        Toast::show(QString::fromStdString(reportExportFormatText(kind) + " is not available yet"));
        return;
    }
    running_ = true;
    LoadingOverlay::setBusy(screen_, true);
    ReportExportInput input;
    input.kind = kind;
    input.latestReportDateTimes = std::move(request.latestReportDateTimes);
    input.voyage = std::move(request.voyage);
    input.reportHeader = std::move(request.reportHeader);
    input.rules = std::move(request.rules);
    input.ediFileImportedDate = PreferencesStore::instance().getString("EDIFileImportedDate");
    input.historyFillCounter = historyFillCounter_;
    // Both reads queue on the store worker in order; the second answer completes the input.
    auto rows = SqlHelperVoyage::getTempReportDataIdsVise(std::move(request.rowIds));
    SqlHelperVoyage::getTempReportDataIdsVise(std::move(request.distinctContainerIds))
        .then(this,
            [this, rows, input = std::move(input)](std::vector<TempDataModel> distinct) mutable {
                // If the first read failed, result() rethrows here and the failure reaches
                // onFailed below.
                input.rows = rows.result();
                input.distinctContainers = std::move(distinct);
                build(std::move(input));
            })
        .onFailed(this, [this](const std::exception& error) { fail(error); });
}

void ReportListExports::build(ReportExportInput input)
{
    // Copied, so that the background task does not touch the shared map.
    const ReportExportLayout layout = layouts()[input.kind];
    const bool open = input.kind != ReportExportKind::RecentSde;
    runInBackground([layout, input = std::move(input)] { return layout(input); })
        .then(this,
            [this, open](ReportExportFile file) {
                // The counter returned by the layout goes into the input of the next export.
                historyFillCounter_ = file.historyFillCounter;
                CommonWidget::downLoadFile(file.bytes, file.name)
                    .then(this,
                        [this, open](std::string path) {
                            // Ends the run before the dialog and the signal, so a slot on
                            // finished() may start another export.
                            end();
                            if (screen_)
                                DownloadFileDialog::present(path, DownloadFileDialogOptions::reportList(open), screen_);
                            emit finished(QString::fromStdString(path));
                        })
                    .onFailed(this, [this](const std::exception& error) { fail(error); });
            })
        .onFailed(this, [this](const std::exception& error) { fail(error); });
}

void ReportListExports::fail(const std::exception& error)
{
    end();
    Toast::show(QString::fromUtf8(error.what()));
    // The empty path marks the failure.
    emit finished({});
}

void ReportListExports::end()
{
    running_ = false;
    LoadingOverlay::setBusy(screen_, false);
}
