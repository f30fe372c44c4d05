/*
 * Loads the stored repair reports into a read-only table as the screen is built and, on a press of
 * the button, turns the same rows into a workbook file. The loaded list is kept in reports_, so
 * the table and the workbook share one order and an export needs no second read. One busy flag
 * covers both the load and the export. The slow work runs elsewhere, and its answers come back
 * through life_, which drops them once the screen is gone.
 */
#include "ui/repair_report/repair_report_summary_screen.h"

#include "common/store/sql_helper_voyage.h"
#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/common_widget_app_bar.h"
#include "kit/widgets/sideways_wheel.h"
#include "logic/repair_report/repair_report_summary.h"
#include "platform/core/clock.h"
#include "platform_base/background_task.h"
#include "platform_base/standard_folders.h"
#include "platform_base/whole_file.h"
#include "ui/alarms_spares/row_highlight_delegate.h"
#include "ui/containers/container_form_parts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

RepairReportSummaryScreen::RepairReportSummaryScreen(QWidget* parent)
    : QWidget(parent)
    , model_(new QStandardItemModel(this))
    , table_(new QTableView)
    , exportButton_(ContainerFormParts::footButton("Export to excel"))
    , emptyNote_(new QLabel("There are no repair reports to summarise yet."))
{
    setObjectName("RepairReportSummaryScreen");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // On top even while the body shows nothing (busy).
    outer->addWidget(new CommonWidgetAppBar("Repair Report Summary", false), 0, Qt::AlignTop);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(10);
    exportButton_->setObjectName("exportButton");
    body->addWidget(exportButton_);
    model_->setHorizontalHeaderLabels({ "Date", "Container Number", "Parts", "Fault", "Reported to chrs",
        "Hours spent in repair", "successful", "Any part from Owner's inventory used" });
    table_->setObjectName("summaryTable");
    // The view does not own its model; the model is a child of the screen and goes with it.
    table_->setModel(model_);
    table_->verticalHeader()->hide();
    // The hidden header still sets the row height, here 50 pixels.
    table_->verticalHeader()->setDefaultSectionSize(50);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollSidewaysOnShiftWheel(table_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStyleSheet(
        QString("QHeaderView::section { background: %1; padding: 4px; border: 1px solid %2; }")
            .arg(ColorConst::greyShade(this).name(), ColorConst::tableBorderColor(this).name()));
    table_->setStyleSheet(QString("QTableView { gridline-color: %1; }").arg(ColorConst::tableBorderColor(this).name()));
    // The whole row under the pointer lights up, as in the spares tables.
    RowHighlightDelegate::install(table_);
    body->addWidget(table_, 1);
    emptyNote_->setObjectName("emptyNote");
    emptyNote_->setAlignment(Qt::AlignCenter);
    emptyNote_->setWordWrap(true);
    FontConstStyle::setRole(emptyNote_, TextRole::body);
    body->addWidget(emptyNote_, 1);
    outer->addLayout(body, 1);
    // Hidden explicitly, because Qt would otherwise show these children together with the screen.
    // The load then reveals either the button and the table, or the note.
    exportButton_->hide();
    table_->hide();
    emptyNote_->hide();
    connect(exportButton_, &QPushButton::clicked, this, &RepairReportSummaryScreen::importData);
    setBusy(true);
    getRepairReportData();
}

void RepairReportSummaryScreen::setBusy(bool busy)
{
    // The flag that importData() tests changes together with the loading cover.
    busy_ = busy;
    CommonWidget::loadingWidget(this, busy);
}

void RepairReportSummaryScreen::getRepairReportData()
{
    // One continuation bound to the screen: a screen closed before the answer never sees it.
    SqlHelperVoyage::getAllRepairReportData().then(
        life_.context(), life_([this](QFuture<std::vector<RepairReportData>> answer) {
            // The continuation takes the future, not its value, so that a failed read is rethrown
            // by result() and ends in the catch below. After a failed read the table, button and
            // note all stay hidden, yet loadFinished() is still emitted.
            try {
                std::vector<RepairReportData> reports = answer.result();
                repair_summary::sortNewestFirst(reports);
                // Stored only after sorting; the export copies this list as it stands.
                reports_ = std::move(reports);
                // An absent value becomes an empty cell.
                auto text = [](const std::optional<std::string>& value) {
                    return new QStandardItem(QString::fromStdString(value.value_or("")));
                };
                // Cells are matched to the header labels by position alone, so a change of column
                // must be made in both places. The model takes ownership of the items.
                for (const RepairReportData& report : reports_)
                    model_->appendRow({ text(report.selectedDate), text(report.containerNo),
                        text(repair_summary::faultString(report.partNumber.value_or(""))), new QStandardItem(),
                        text(report.selectedDate), text(report.spentHours), text(report.repairStatus),
                        text(report.inventoryPart) });
                // Must follow the filling, since the widths are measured from the cell contents.
                table_->resizeColumnsToContents();
                exportButton_->setVisible(!reports_.empty());
                table_->setVisible(!reports_.empty());
                emptyNote_->setVisible(reports_.empty());
            } catch (const std::exception& error) {
                CommonWidget::commonToast(QString("The repair reports could not be read: %1").arg(error.what()));
            }
            setBusy(false);
            emit loadFinished();
        }));
}

void RepairReportSummaryScreen::importData()
{
    if (busy_)
        return;
    setBusy(true);
    // Read once, so that the day and the milliseconds in the file name belong to the same instant.
    // For 5 March 2024 the day part is "05-03-2024".
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::instance().now().time_since_epoch()).count());
    const std::string path = StandardFolders::instance().documents() + "/"
        + repair_summary::fileName(now.toString("dd-MM-yyyy").toStdString(), now.toMSecsSinceEpoch());
    // The task works on copies of the reports and the path and touches no member. Closing the
    // screen therefore does not disturb the writing; only the continuations below are dropped.
    runInBackground([reports = reports_, path] {
        const std::vector<char> bytes = repair_summary::workbookBytes(reports);
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
        whole_file::write(path, std::string_view(bytes.data(), bytes.size()));
        return path;
    })
        .then(life_.context(), life_([this](std::string written) {
            setBusy(false);
            CommonWidget::commonOpenFile(written);
            emit exported(QString::fromStdString(written));
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) {
            // Released on failure too, otherwise the button would ignore every further press. No
            // exported() signal follows.
            setBusy(false);
            CommonWidget::writeFailedPopup(this, "The summary could not be written", error);
        }));
}

#include "moc_repair_report_summary_screen.cpp"
