// The report list's row options, filters and export buttons.
#include "ui/report_list_screen.h"

#include "common/common_widget.h"
#include "common/sql_helper_voyage.h"
#include "platform/modal_dialog.h"
#include "platform/navigator.h"
#include "platform/toast.h"
#include "ui/container_screens_routes.h"
#include "ui/report_filter_date_dialog.h"
#include "ui/report_table_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The row options' outcome while the edit form is open.
const QString editing = QStringLiteral("editing");

// Keeps the order of the rows, which for the history becomes the order of writing. Each idReport
// is dereferenced without a test, so only keys that hold an id may come in.
std::vector<int64_t> idsOf(const std::vector<ReportKey>& rows)
{
    std::vector<int64_t> ids;
    ids.reserve(rows.size());
    for (const ReportKey& row : rows)
        ids.push_back(*row.idReport);
    return ids;
}

} // namespace

void ReportListScreen::updatePopup(int64_t idReport)
{
    openRowOptions(idReport);
}

// Shows the options for one stored row and reads the open report again when the dialog ends,
// whether by Cancel, a delete or a failed delete. Only the outcome "editing" holds that reading
// back.
void ReportListScreen::openRowOptions(int64_t idReport)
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
    // Both buttons go dead before the delete starts, so a second press cannot delete again or open
    // the edit form on a row that is being removed. Success and failure both finish the dialog, so
    // neither button needs enabling again.
    connect(remove, &QPushButton::clicked, dialog, [dialog, remove, update, idReport] {
        remove->setEnabled(false);
        update->setEnabled(false);
        SqlHelperVoyage::deleteReportRow(idReport)
            .then(dialog, [dialog](int) { dialog->finish(); })
            .onFailed(dialog, [dialog](const std::exception& error) {
                Toast::show(QString::fromUtf8(error.what()));
                dialog->finish();
            });
    });
    connect(update, &QPushButton::clicked, dialog, [this, dialog, idReport] { getRawData(idReport, dialog); });
    dialog->showModal().then(this, [this](const QVariant& outcome) {
        // While the edit form is shown the form's return takes over.
        if (outcome.toString() != editing)
            getLastDataDate();
    });
}

// Reads the row afresh by its id, then swaps the options for the edit form. A form that answers
// true only has the open report read again; false, or no value, also opens a new options dialog
// for the same row.
void ReportListScreen::getRawData(int64_t idReport, QWidget* dialog)
{
    // The options can be closed while the row is being read; the guarded pointer turns null once
    // the dialog is destroyed, and no form opens then.
    QPointer<QWidget> options(dialog);
    SqlHelperVoyage::getTempReportDataIdVise(idReport)
        .then(this,
            [this, options, idReport](std::vector<TempDataModel> rows) {
                if (rows.empty() || !options)
                    return; // gone from the store: no form
                // The options step aside while the form is shown over the screen, and come back when
                // the form is left without an update.
                static_cast<ModalDialog*>(options.data())->finish(editing);
                QWidget* form = ContainerScreensRoutes::updateTempDataScreen(rows.front());
                Navigator::of(this)->push(form).then(this, [this, idReport](const QVariant& updated) {
                    getLastDataDate();
                    if (!updated.toBool())
                        openRowOptions(idReport);
                });
            })
        .onFailed(this, [](const std::exception& error) { Toast::show(QString::fromUtf8(error.what())); });
}

// Each choice starts from an empty table and a new generation number. If "Input Alerts" runs as
// generation 4 and "Error Code" is chosen before it answers, the counter stands at 5 and the first
// answer is dropped, so its ids do not show under the other filter's name.
void ReportListScreen::chooseFilter(const std::string& filter)
{
    chosenFilter_ = filter;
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

void ReportListScreen::runIdFilter(QFuture<std::vector<int64_t>> query, bool errorCodes)
{
    setBusy(true);
    query
        .then(this,
            [this, errorCodes, generation = filterGeneration_](std::vector<int64_t> ids) {
                // Comes before the generation test, so that a dropped answer takes the busy layer
                // down too.
                setBusy(false);
                if (generation != filterGeneration_)
                    return;
                // Copied first, since the next line moves the ids into the model; this copy is
                // what the export uses.
                filteredIds_ = ids;
                filterModel_->setIds(std::move(ids));
                (errorCodes ? errorCodeRowsLoaded_ : inputAlertRowsLoaded_) = true;
                // Has to follow the loaded flag, because redraw() shows the export button only
                // when the chosen filter's flag is set.
                redraw();
                emit loaded();
            })
        .onFailed(this, [this](const std::exception& error) {
            setBusy(false);
            Toast::show(QString::fromUtf8(error.what()));
            emit loaded();
        });
}

// The dialog starts from the texts kept in dateTexts_ and every change is copied back, so the
// screen holds the picks as well as the dialog.
void ReportListScreen::showByDatePopup()
{
    auto* dialog = new ReportFilterDateDialog(this, dateTexts_);
    dateDialog_ = dialog;
    connect(dialog, &ReportFilterDateDialog::textsChanged, this,
        [this](const ReportDateTexts& texts) { dateTexts_ = texts; });
    connect(dialog, &ReportFilterDateDialog::go, this,
        [this](const std::string& upper, const std::string& lower) { getDateViseFilterData(upper, lower); });
    dialog->showModal();
}

// Runs the range query while the dialog stays open. A failure only shows its text and leaves the
// dialog and the picks in place, so "Go" can be pressed again. The generation is read but not
// raised here: only a newly chosen filter makes the answer stale.
void ReportListScreen::getDateViseFilterData(const std::string& upperBound, const std::string& lowerBound)
{
    filteredIds_.clear();
    filterModel_->setIds({});
    SqlHelperVoyage::getReportIdsFilterVise(upperBound, lowerBound)
        .then(this,
            [this, generation = filterGeneration_](std::vector<int64_t> ids) {
                if (generation == filterGeneration_) {
                    filteredIds_ = ids;
                    filterModel_->setIds(std::move(ids));
                }
                // The picks have been used, so the next "By Date" starts with empty fields.
                dateTexts_ = {};
                if (dateDialog_)
                    dateDialog_->finish();
                redraw();
                emit loaded();
            })
        .onFailed(this, [](const std::exception& error) { Toast::show(QString::fromUtf8(error.what())); });
}

// Picks the kind from the chosen format text. The sde kind needs a voyage as well as rows, the
// others need rows only. A text that is neither of the two named here, or no choice, gives the
// monitoring layout.
void ReportListScreen::exportRecent()
{
    const std::string format = recentFormat_.value_or("");
    if (format == "Zevaruvu to sde") {
        if (!voyage_ || openReportIds_.empty()) {
            Toast::show("No data found");
            return;
        }
        exportIds(ReportExportKind::RecentSde, openReportIds_);
        return;
    }
    if (openReportIds_.empty()) {
        Toast::show("No data found");
        return;
    }
    exportIds(format == "Data export to excel" ? ReportExportKind::RecentData : ReportExportKind::RecentMonitoring,
        openReportIds_);
}

// HistoryData stands for an unset format and for any text other than the two tested, so a stored
// text that is no known entry still exports.
void ReportListScreen::exportHistory()
{
    if (groups_.history.empty()) {
        Toast::show("No data found");
        return;
    }
    const std::string format = historyFormat_.value_or("");
    ReportExportKind kind = ReportExportKind::HistoryData;
    if (format == "OPS-CONT-07 to excel")
        kind = ReportExportKind::HistoryMonitoring;
    else if (format == "Additional loading information")
        kind = ReportExportKind::HistoryLoadingInformation;
    exportIds(kind, idsOf(groups_.history));
}

// filteredIds_ holds one filter's result at a time, so the flag has to describe the filter that
// filled it; it decides the kind, not the rows.
void ReportListScreen::exportFiltered(bool errorCodes)
{
    if (filteredIds_.empty()) {
        Toast::show("No data found");
        return;
    }
    exportIds(errorCodes ? ReportExportKind::ErrorCodeRows : ReportExportKind::InputAlertRows, filteredIds_);
}

// The export buttons meet here once their rows are known not to be empty. The request takes copies
// of what the screen holds now, so a later reload or filter choice does not change an export under
// way.
void ReportListScreen::exportIds(ReportExportKind kind, std::vector<int64_t> ids)
{
    ReportListExports::Request request;
    request.rowIds = std::move(ids);
    request.distinctContainerIds = idsOf(groups_.distinctContainers);
    request.latestReportDateTimes = groups_.latestReportDateTimes;
    request.voyage = voyage_;
    request.reportHeader = reportHeader_;
    request.rules = rules_;
    exports_->run(kind, std::move(request));
}
