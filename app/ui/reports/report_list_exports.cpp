/*
 * Turns each button's data into a file by handing run() a test for rows and a builder function.
 * run() calls the builder on a background thread with the time of the press, passes the result on
 * to be written, and comes back to the UI thread for the dialog or the error text. The builders
 * hold copies of what they need and do not touch this object, because the screen may replace its
 * rows while they work. Success and failure both go through end() and then emit exportEnded().
 */
#include "ui/reports/report_list_exports.h"

#include "common/helpers/common_data.h"
#include "kit/widgets/common_widget.h"
#include "models/input_alert_model.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"
#include "platform/core/clock.h"
#include "platform/settings/keys/import_keys.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/background_task.h"
#include "ui/stowage/download_file_dialog_options.h"

#include <QWidget>
#include <memory>

ReportListExports::ReportListExports(QWidget* screen)
    : QObject(screen)
    , screen_(screen)
{
}

void ReportListExports::exportData(const std::vector<TempDataModel>& openReportRows)
{
    run(
        !openReportRows.empty(),
        [openReportRows](
            const report_exports::ExportMoment& moment) { return report_exports::exportData(openReportRows, moment); },
        true);
}

void ReportListExports::exportDataInputAlertExcel(
    const std::vector<TempDataModel>& filteredRows, bool errorCode, const std::vector<InputAlertModel>& rules)
{
    const report_exports::FilteredRows filter
        = errorCode ? report_exports::FilteredRows::errorCode : report_exports::FilteredRows::inputAlerts;
    run(
        !filteredRows.empty(),
        [filteredRows, filter, rules](const report_exports::ExportMoment& moment) {
            return report_exports::exportDataInputAlertExcel(filteredRows, filter, rules, moment);
        },
        true);
}

void ReportListExports::exportAllData(const std::vector<TempDataModel>& history, report_exports::HistoryLayout layout)
{
    // The counter moves on only with a built workbook; the build runs off the UI thread, so it hands
    // the new value back rather than touching this object.
    auto counter = std::make_shared<int>(fillCounter_);
    run(
        !history.empty(),
        [history, layout, counter](const report_exports::ExportMoment& moment) {
            report_exports::HistoryExport out = report_exports::exportAllData(history, layout, *counter, moment);
            *counter = out.fillCounter;
            return std::move(out.file);
        },
        true);
    if (running_)
        connect(
            this, &ReportListExports::exportEnded, this, [this, counter] { fillCounter_ = *counter; },
            Qt::SingleShotConnection);
}

void ReportListExports::generateExcelRecent(
    const std::vector<TempDataModel>& openReportRows, const std::optional<VoyageModel>& voyage)
{
    run(
        !openReportRows.empty(),
        [openReportRows, voyage](const report_exports::ExportMoment& moment) {
            return report_exports::generateExcelRecent(openReportRows, voyage, moment);
        },
        true);
}

void ReportListExports::generateExcelHistory(const std::vector<TempDataModel>& history,
    const std::vector<TempDataModel>& distinctContainers, const std::vector<TempData>& latestDateTimes,
    const std::optional<VoyageModel>& voyage)
{
    // Needs the distinct containers as well as the rows; either list being empty counts as no
    // data.
    run(
        !history.empty() && !distinctContainers.empty(),
        [history, distinctContainers, latestDateTimes, voyage](const report_exports::ExportMoment& moment) {
            return report_exports::generateExcelHistory(history, distinctContainers, latestDateTimes, voyage, moment);
        },
        true);
}

void ReportListExports::sdeReport(
    const std::optional<VoyageModel>& voyage, const std::vector<TempDataModel>& openReportRows)
{
    // Read here and captured, so the builder works with a plain value and not with the preferences
    // store.
    const std::optional<std::string> imported
        = PreferencesStore::instance().getString(PreferenceKeys::ediFileImportedDate);
    // Without a voyage the condition is false and run() returns before the builder is called,
    // which is what lets the builder dereference the voyage.
    run(
        voyage && !openReportRows.empty(),
        [voyage, openReportRows, imported](const report_exports::ExportMoment& moment) {
            return report_exports::sdeReport(*voyage, openReportRows, imported, moment);
        },
        false);
}

void ReportListExports::run(bool hasRows, Build build, bool offerOpen)
{
    // Tested before the rows, so a press during an export shows nothing, not even "No data found".
    if (running_)
        return;
    if (!hasRows) {
        CommonWidget::commonToast("No data found");
        return;
    }
    running_ = true;
    CommonWidget::loadingWidget(screen_, true);
    // Taken before the work is queued, so the builder gets the moment of the press, however late
    // it starts.
    const report_exports::ExportMoment moment = report_exports::ExportMoment::at(Clock::instance().now());
    // The write gives a future of its own; unwrap() flattens it, so a failed build and a failed
    // write both reach the one onFailed below.
    runInBackground([build = std::move(build), moment] { return build(moment); })
        .then(life_.context(),
            life_([](report_exports::ExportFile file) { return CommonData::downLoadFile(file.bytes, file.fileName); }))
        .unwrap()
        .then(life_.context(), life_([this, offerOpen](std::string path) {
            // Comes first, so that the busy layer is taken down before the dialog opens and
            // isRunning() is false when exportEnded() is heard.
            end();
            presentDownloadFileDialog(path, DownloadFileDialogOptions::reportList(offerOpen), screen_);
            emit exportEnded();
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) {
            end();
            CommonWidget::commonToast(
                QString("The file could not be written: %1").arg(QString::fromUtf8(error.what())));
            emit exportEnded();
        }));
}

void ReportListExports::end()
{
    running_ = false;
    CommonWidget::loadingWidget(screen_, false);
}

#include "moc_report_list_exports.cpp"
