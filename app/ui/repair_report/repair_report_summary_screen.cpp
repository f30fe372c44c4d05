#include "ui/repair_report/repair_report_summary_screen.h"

#include "common/look/color_const.h"
#include "common/store/sql_helper_voyage.h"
#include "common/widgets/common_widget.h"
#include "common/widgets/common_widget_app_bar.h"
#include "logic/repair_report/repair_report_summary.h"
#include "platform/core/background_task.h"
#include "platform/core/clock.h"
#include "platform/core/standard_folders.h"
#include "platform/dialogs/loading_overlay.h"
#include "platform/dialogs/toast.h"
#include "ui/containers/container_form_parts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

RepairReportSummaryScreen::RepairReportSummaryScreen(QWidget* parent)
    : QWidget(parent)
    , model_(new QStandardItemModel(this))
    , table_(new QTableView)
    , exportButton_(ContainerFormParts::footButton("Export to excel"))
{
    setObjectName("RepairReportSummaryScreen");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CommonWidgetAppBar("Repair Report Summary", false));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(10);
    exportButton_->setObjectName("exportButton");
    body->addWidget(exportButton_);
    model_->setHorizontalHeaderLabels({ "Date", "Container Number", "Parts", "Fault", "Reported to chrs",
        "Hours spent in repair", "successful", "Any part from Owner's inventory used" });
    table_->setObjectName("summaryTable");
    table_->setModel(model_);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(50);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStyleSheet(
        QString("QHeaderView::section { background: %1; padding: 4px; border: 1px solid %2; }")
            .arg(ColorConst::greyShade(this).name(), ColorConst::tableBorderColor(this).name()));
    table_->setStyleSheet(QString("QTableView { gridline-color: %1; } QTableView::item:hover, "
                                  "QTableView::item:selected { background: %2; color: %3; }")
                              .arg(ColorConst::tableBorderColor(this).name(), ColorConst::blueColor().name(),
                                  ColorConst::onBlueColor().name()));
    body->addWidget(table_, 1);
    outer->addLayout(body, 1);
    exportButton_->hide();
    table_->hide();
    connect(exportButton_, &QPushButton::clicked, this, &RepairReportSummaryScreen::importData);
    setBusy(true);
    getRepairReportData();
}

void RepairReportSummaryScreen::setBusy(bool busy)
{
    busy_ = busy;
    LoadingOverlay::setBusy(this, busy);
}

void RepairReportSummaryScreen::getRepairReportData()
{
    // One continuation bound to the screen: a screen closed before the answer never sees it.
    SqlHelperVoyage::getAllRepairReportData().then(this, [this](QFuture<std::vector<RepairReportData>> answer) {
        try {
            std::vector<RepairReportData> reports = answer.result();
            repair_summary::sortNewestFirst(reports);
            reports_ = std::move(reports);
            auto text = [](const std::optional<std::string>& value) {
                return new QStandardItem(QString::fromStdString(value.value_or("")));
            };
            for (const RepairReportData& report : reports_)
                model_->appendRow({ text(report.selectedDate), text(report.containerNo),
                    text(repair_summary::faultString(report.partNumber.value_or(""))), new QStandardItem(),
                    text(report.selectedDate), text(report.spentHours), text(report.repairStatus),
                    text(report.inventoryPart) });
            table_->resizeColumnsToContents();
            exportButton_->setVisible(!reports_.empty());
            table_->setVisible(!reports_.empty());
        } catch (const std::exception& error) {
            Toast::show(QString("The repair reports could not be read: %1").arg(error.what()));
        }
        setBusy(false);
        emit loadFinished();
    });
}

void RepairReportSummaryScreen::importData()
{
    if (busy_)
        return;
    setBusy(true);
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::instance().now().time_since_epoch()).count());
    const std::string path = StandardFolders::instance().documents() + "/"
        + repair_summary::fileName(now.toString("dd-MM-yyyy").toStdString(), now.toMSecsSinceEpoch());
    runInBackground([reports = reports_, path] {
        const std::vector<char> bytes = repair_summary::workbookBytes(reports);
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
        QSaveFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::WriteOnly)
            || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())
            || !file.commit())
            throw std::runtime_error(file.errorString().toStdString());
        return path;
    })
        .then(this,
            [this](std::string written) {
                setBusy(false);
                CommonWidget::commonOpenFile(written);
                emit exported(QString::fromStdString(written));
            })
        .onFailed(this, [this](const std::exception& error) {
            setBusy(false);
            Toast::show(QString("The summary could not be written: %1").arg(error.what()));
        });
}
