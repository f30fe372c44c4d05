// The report list's row options, filters and export buttons.
#include "ui/reports/report_list_screen.h"

#include "common/store/sql_helper_voyage.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/navigator.h"
#include "kit/widgets/common_widget.h"
#include "ui/containers/container_screens_routes.h"
#include "ui/reports/report_filter_date_dialog.h"
#include "ui/reports/report_table_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::vector<int64_t> idsOf(const std::vector<ReportKey>& rows)
{
    std::vector<int64_t> ids;
    ids.reserve(rows.size());
    for (const ReportKey& row : rows)
        ids.push_back(*row.idReport);
    return ids;
}

} // namespace

// Builds the options dialog for one row and wires its buttons; the outcome arrives later through
// callbacks. Each callback bound to life_ stops with the screen, so it may use the screen's
// members without checking.
void ReportListScreen::updatePopup(int64_t idReport)
{
    auto* dialog = new ModalDialog(this, false);
    dialog->setObjectName("rowOptionsDialog");
    CommonWidget::applyContainerSize(dialog);
    dialog->resize(340, dialog->height());
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 20, 16, 12);
    layout->setSpacing(12);
    auto* title = new QLabel("Select option");
    title->setObjectName("dialogTitle");
    layout->addWidget(title);
    auto* choices = new QHBoxLayout;
    auto* update = new QPushButton("Update");
    update->setObjectName("updateRow");
    auto* remove = new QPushButton("Delete");
    remove->setObjectName("deleteRow");
    choices->addWidget(update);
    choices->addWidget(remove);
    layout->addLayout(choices);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new QPushButton("Cancel");
    cancel->setProperty("buttonStyle", "text");
    actions->addWidget(cancel);
    layout->addLayout(actions);
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    connect(remove, &QPushButton::clicked, dialog, [this, dialog, remove, update, idReport] {
        // Both buttons go dead before the delete starts, so a second press can neither delete
        // again nor open the edit form for a row on its way out. They are not enabled again,
        // because success and failure both close the dialog.
        remove->setEnabled(false);
        update->setEnabled(false);
        // The dialog closes with the screen, and may close before it.
        QPointer<ModalDialog> open(dialog);
        SqlHelperVoyage::deleteReportRow(idReport)
            .then(life_.context(), life_([open](int) {
                if (open)
                    open->finish();
            }))
            .onFailed(life_.context(), life_([open](const std::exception& error) {
                // With the dialog already gone the failure passes without a toast; otherwise the
                // message is shown first and the dialog closes after it.
                if (!open)
                    return;
                CommonWidget::commonToast(QString::fromUtf8(error.what()));
                open->finish();
            }));
    });
    connect(update, &QPushButton::clicked, dialog, [this, dialog, idReport] { getRawData(idReport, dialog); });
    // The open report is refreshed when the dialog ends, whichever way it ended, so Cancel
    // triggers getLastDataDate as well and the delete handler needs no refresh of its own.
    dialog->showModal().then(life_.context(), life_([this](const QVariant&) { getLastDataDate(); }));
}

// Reads the row afresh from the store instead of using the table's copy, then opens the edit form
// on it. The dialog is held through a QPointer because it can be closed while the read is under
// way.
void ReportListScreen::getRawData(int64_t idReport, ModalDialog* dialog)
{
    QPointer<ModalDialog> options(dialog);
    SqlHelperVoyage::getTempReportDataIdVise(idReport)
        .then(life_.context(), life_([this, options](std::vector<TempDataModel> rows) {
            // Gone from the store: no form; a second press while the form opens: one form.
            if (rows.empty() || !options || options->isSteppedAside())
                return;
            // Stored only after the checks above, so a read that opens no form leaves the
            // previously edited row in place.
            rowBeingEdited_ = rows.front();
            // The form is pushed over the still open options, which wait beneath it.
            options->setSteppedAside(true);
            QWidget* form = ContainerScreensRoutes::updateTempDataScreen(*rowBeingEdited_);
            Navigator::of(this)->push(form).then(life_.context(), life_([this, options](const QVariant& updated) {
                // Runs before the check on the options, since the table must be refreshed even
                // when that dialog has gone in the meantime.
                getLastDataDate();
                if (!options)
                    return;
                // A successful update closes the options too; the form's close button leaves them open.
                if (updated.toBool())
                    options->finish();
                else
                    options->setSteppedAside(false);
            }));
        }))
        .onFailed(life_.context(),
            life_([](const std::exception& error) { CommonWidget::commonToast(QString::fromUtf8(error.what())); }));
}

// Empties the table at once, then starts the query that belongs to the choice. A name that matches
// none of the three leaves the table empty and starts nothing.
void ReportListScreen::chooseFilter(const std::string& filter)
{
    chosenFilter_ = filter;
    // Must precede the query, which captures the new number. If Input Alerts starts as 1 and Error
    // Code follows as 2, the answer carrying 1 no longer matches and its ids are not shown.
    ++filterGeneration_;
    filteredIds_.clear();
    filterModel_->setIds({});
    redraw();
    if (filter == "Input Alerts")
        runIdFilter(SqlHelperVoyage::getReportIdsInputAlertVise(), false);
    else if (filter == "Error Code")
        runIdFilter(SqlHelperVoyage::getReportIdsErrorCodeVise(), true);
    else if (filter == "By Date")
        showByDatePopup();
}

// Shared by the two filters that need no further input. The flag tells which of the two loaded
// markers is set once the ids have been applied.
void ReportListScreen::runIdFilter(QFuture<std::vector<int64_t>> query, bool errorCodes)
{
    setBusy(true);
    query
        .then(life_.context(), life_([this, errorCodes, generation = filterGeneration_](std::vector<int64_t> ids) {
            // Comes before the generation check because an outdated answer must also end the busy
            // state that its own query began.
            setBusy(false);
            if (generation != filterGeneration_)
                return;
            // Copied first and moved second: the screen keeps its own list for the export, and the
            // reverse order would copy from a moved-from vector.
            filteredIds_ = ids;
            filterModel_->setIds(std::move(ids));
            (errorCodes ? errorCodeRowsLoaded_ : inputAlertRowsLoaded_) = true;
            redraw();
            emit loaded();
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) {
            setBusy(false);
            CommonWidget::commonToast(QString::fromUtf8(error.what()));
            // Failure is signalled as loaded too, so a listener is not left waiting; the loaded
            // marker keeps its earlier value.
            emit loaded();
        }));
}

// Opens the date dialog with the texts kept from last time. Each edit is written back to
// dateTexts_, so unfinished input survives closing the dialog, until a search succeeds and clears
// it.
void ReportListScreen::showByDatePopup()
{
    auto* dialog = new ReportFilterDateDialog(this, dateTexts_);
    // Kept in a member so that the search, which answers later, can close the dialog if it still
    // exists.
    dateDialog_ = dialog;
    connect(dialog, &ReportFilterDateDialog::textsChanged, this,
        [this](const ReportDateTexts& texts) { dateTexts_ = texts; });
    connect(dialog, &ReportFilterDateDialog::go, this,
        [this](const std::string& upper, const std::string& lower) { getDateViseFilterData(upper, lower); });
    dialog->showModal();
}

// Takes the upper bound first, matching the order of the dialog's go signal. On failure the
// handler only shows a toast: the texts stay and the dialog is not closed here, so the dates can
// be corrected and tried again.
void ReportListScreen::getDateViseFilterData(const std::string& upperBound, const std::string& lowerBound)
{
    // Cleared before the query, so rows from an earlier search are not left standing beside new
    // dates, and a failed search leaves the table empty.
    filteredIds_.clear();
    filterModel_->setIds({});
    SqlHelperVoyage::getReportIdsFilterVise(upperBound, lowerBound)
        .then(life_.context(), life_([this, generation = filterGeneration_](std::vector<int64_t> ids) {
            if (generation == filterGeneration_) {
                filteredIds_ = ids;
                filterModel_->setIds(std::move(ids));
            }
            dateTexts_ = {};
            if (dateDialog_)
                dateDialog_->finish();
            redraw();
            emit loaded();
        }))
        .onFailed(life_.context(),
            life_([](const std::exception& error) { CommonWidget::commonToast(QString::fromUtf8(error.what())); }));
}

// The ids are copied when the button is pressed, but voyage_ is read only when the full rows
// arrive, so the export uses the voyage held at that moment. The last branch also serves the case
// where no format has been chosen.
void ReportListScreen::exportRecent()
{
    const std::string format = recentFormat_.value_or("");
    if (format == "Zevaruvu to sde") {
        withFullRows(openReportIds_, {}, [this](std::vector<TempDataModel> rows, std::vector<TempDataModel>) {
            exports_->sdeReport(voyage_, rows);
        });
    } else if (format == "Data export to excel") {
        withFullRows(openReportIds_, {},
            [this](std::vector<TempDataModel> rows, std::vector<TempDataModel>) { exports_->exportData(rows); });
    } else {
        withFullRows(openReportIds_, {}, [this](std::vector<TempDataModel> rows, std::vector<TempDataModel>) {
            exports_->generateExcelRecent(rows, voyage_);
        });
    }
}

// One format needs two row sets and the others need one. With no format chosen, the plain data
// layout is used.
void ReportListScreen::exportHistory()
{
    const std::string format = historyFormat_.value_or("");
    const std::vector<int64_t> history = idsOf(groups_.history);
    if (format == "OPS-CONT-07 to excel") {
        // The callback receives the sets in the order requested: the whole history first, then the
        // rows of distinctContainers.
        withFullRows(history, idsOf(groups_.distinctContainers),
            [this](std::vector<TempDataModel> rows, std::vector<TempDataModel> distinct) {
                exports_->generateExcelHistory(rows, distinct, groups_.latestReportDateTimes, voyage_);
            });
        return;
    }
    const auto layout = format == "Additional loading information" ? report_exports::HistoryLayout::loadingInformation
                                                                   : report_exports::HistoryLayout::data;
    withFullRows(history, {}, [this, layout](std::vector<TempDataModel> rows, std::vector<TempDataModel>) {
        exports_->exportAllData(rows, layout);
    });
}

// Exports what filteredIds_ holds at the press. The rules are read when the rows arrive, so a rule
// change during the read is taken into account.
void ReportListScreen::exportFiltered(bool errorCodes)
{
    withFullRows(filteredIds_, {}, [this, errorCodes](std::vector<TempDataModel> rows, std::vector<TempDataModel>) {
        exports_->exportDataInputAlertExcel(rows, errorCodes, rules_);
    });
}

// The tables keep ids: the full rows of an export are read on the store worker first, under the
// busy layer, and the export takes over from there. An empty list goes straight to the export,
// which says there is nothing to write.
void ReportListScreen::withFullRows(std::vector<int64_t> ids, std::vector<int64_t> moreIds,
    std::function<void(std::vector<TempDataModel>, std::vector<TempDataModel>)> then)
{
    // A press is ignored while rows are being read or an export is running, so two exports never
    // overlap through this path.
    if (readingExportRows_ || exports_->isRunning())
        return;
    // Only the first list decides this: with it empty, moreIds is not read either, and the
    // callback runs immediately, before this method returns.
    if (ids.empty()) {
        then({}, {});
        return;
    }
    // Both outcomes below must reset this flag, or every later export would be turned away by the
    // check above.
    readingExportRows_ = true;
    CommonWidget::loadingWidget(this, true);
    // Started before the second read, while the continuation hangs on the second alone. The later
    // first.result() waits if needed and rethrows a failure of the first read, which then reaches
    // the same failure handler.
    auto first = SqlHelperVoyage::getTempReportDataIdsVise(std::move(ids));
    SqlHelperVoyage::getTempReportDataIdsVise(std::move(moreIds))
        .then(life_.context(), life_([this, first, then = std::move(then)](std::vector<TempDataModel> more) {
            readingExportRows_ = false;
            // Passes busy_ instead of false, so the layer stays up when another load of the screen
            // is still running.
            CommonWidget::loadingWidget(this, busy_);
            then(first.result(), std::move(more));
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) {
            readingExportRows_ = false;
            CommonWidget::loadingWidget(this, busy_);
            CommonWidget::commonToast(QString::fromUtf8(error.what()));
        }));
}
