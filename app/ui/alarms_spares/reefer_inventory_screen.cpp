/*
 * Builds a page of two collapsible tables and fills them by two reads in a row: the stock first,
 * then the used parts. Each read ends by refreshing its own table, whether it brought rows,
 * nothing or an error. The export goes through a chain of its own: the held stock becomes workbook
 * bytes on a background thread, the bytes a file, and the file's path a dialog. The continuations
 * are bound to life_, so they stop with the screen.
 */
#include "ui/alarms_spares/reefer_inventory_screen.h"

#include "common/helpers/common_data.h"
#include "common/store/sql_helper_voyage.h"
#include "kit/widgets/collapsible_section.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/common_widget_app_bar.h"
#include "kit/widgets/table_or_empty.h"
#include "logic/alarms_spares/spares_exchange.h"
#include "logic/alarms_spares/spares_workbook.h"
#include "platform/core/clock.h"
#include "platform_base/background_task.h"
#include "ui/alarms_spares/spares_table_view.h"
#include "ui/stowage/download_file_dialog_options.h"

#include <QDateTime>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ReeferInventoryScreen::ReeferInventoryScreen(QWidget* parent)
    : QWidget(parent)
    , inventorySection_(new CollapsibleSection("Updated inventory"))
    , usedSection_(new CollapsibleSection("Parts used this voyage"))
    , stockTable_(new SparesTableView(SparesTableView::stockHeaders()))
    , usedTable_(new SparesTableView(SparesTableView::usedPartHeaders()))
    , usedBody_(new TableOrEmpty(usedTable_))
    , stockGap_(new QWidget)
{
    setObjectName("ReeferInventoryScreen");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CommonWidgetAppBar("Reefer spares inventory", false));

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(4);

    auto* exportButton = new QPushButton("Export to Excel");
    exportButton->setObjectName("exportButton");
    exportButton->setMinimumHeight(40);
    connect(exportButton, &QPushButton::clicked, this, &ReeferInventoryScreen::importAllData);
    inventorySection_->contentLayout()->addWidget(exportButton, 0, Qt::AlignLeft);
    stockGap_->setFixedHeight(16);
    inventorySection_->contentLayout()->addWidget(stockGap_);
    inventorySection_->contentLayout()->addWidget(stockTable_);
    usedSection_->contentLayout()->addWidget(usedBody_);
    column->addWidget(inventorySection_);
    column->addWidget(usedSection_);
    column->addStretch(1);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);

    // Both tables are brought into their empty state before the reads start, so the page is
    // consistent while the loader covers it. The first read starts the second, which is why only
    // one is called here.
    excelInventoryData();
    viewInventoryData();
    getInventoryExcelDataFromFireBase();
}

// Example: 0 in a zone at UTC gives "inventory_excel01-01-1970_0.xlsx". The day is local time,
// while the milliseconds are the same in every zone and keep two exports of one day apart.
std::string ReeferInventoryScreen::exportFileName(qint64 millisecondsSinceEpoch)
{
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch);
    return "inventory_excel" + moment.toString("dd-MM-yyyy").toStdString() + "_"
        + std::to_string(millisecondsSinceEpoch) + ".xlsx";
}

void ReeferInventoryScreen::showLoader(bool busy)
{
    busy_ = busy;
    // The whole screen, its app bar too: an export left half-way would write no workbook and tell nothing.
    CommonWidget::loadingWidget(this, busy, "Loading....");
}

void ReeferInventoryScreen::getInventoryExcelDataFromFireBase()
{
    showLoader(true);
    SqlHelperVoyage::getInventoryPartExcelFileDataTableList().then(
        life_.context(), life_([this](QFuture<std::shared_ptr<std::vector<InventoryPartExcelDataModel>>> read) {
            // result() throws what the read failed with, so it stands inside the try. An empty
            // list leaves stock_ as it was.
            try {
                // Taken, not copied: the stock may hold 100,000 lines.
                if (const auto rows = read.result(); !rows->empty())
                    stock_ = std::move(*rows);
            } catch (const std::exception& e) {
                CommonWidget::commonToast(QString::fromUtf8(e.what()));
            }
            // Reached after a failure too: the table is redrawn and the used parts are still read,
            // which turns the loader on again.
            showLoader(false);
            excelInventoryData();
            getInventoryUseDataFromFireBase();
        }));
}

void ReeferInventoryScreen::getInventoryUseDataFromFireBase()
{
    showLoader(true);
    SqlHelperVoyage::getInventoryPartsUseDataTableList().then(
        life_.context(), life_([this](QFuture<std::shared_ptr<std::vector<InventoryPartUsedData>>> read) {
            try {
                if (const auto rows = read.result(); !rows->empty())
                    used_ = std::move(*rows);
            } catch (const std::exception& e) {
                CommonWidget::commonToast(QString::fromUtf8(e.what()));
            }
            showLoader(false);
            viewInventoryData();
        }));
}

// Table and gap are shown in turn: without rows the hidden table is replaced by 16 pixels of space
// under the export button.
void ReeferInventoryScreen::excelInventoryData()
{
    stockTable_->setStock(stock_);
    stockTable_->setVisible(!stock_.empty());
    stockGap_->setVisible(stock_.empty());
}

void ReeferInventoryScreen::viewInventoryData()
{
    usedTable_->setUsedParts(used_);
    usedBody_->showRows(!used_.empty());
}

void ReeferInventoryScreen::importAllData()
{
    // The job gets its own handle on the rows and no this, so it touches no widget from the
    // background thread and does not need the screen to be still there.
    runInBackground([stock = stock_.shared()] {
        return std::make_shared<std::vector<char>>(spares_workbook::write({ spares_exchange::inventorySheet(*stock) }));
    }).then(life_.context(), life_([this](QFuture<std::shared_ptr<std::vector<char>>> written) {
        std::vector<char> bytes;
        try {
            // The result is a shared pointer, so the future hands out no copy of the bytes; here
            // they are moved out of it.
            bytes = std::move(*written.result());
        } catch (const std::exception& e) {
            CommonWidget::commonToast(QString::fromUtf8(e.what()));
            return;
        }
        writeFile(std::move(bytes));
    }));
}

void ReeferInventoryScreen::writeFile(std::vector<char> bytes)
{
    const qint64 now
        = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::instance().now().time_since_epoch()).count();
    // Appended rather than "/" + name: GCC 12 warns falsely (-Wrestrict) on a literal put before a temporary.
    std::string name = "/";
    name += exportFileName(now);
    // onFailed ends the chain, so it catches a failed write as well as an exception from opening
    // the dialog.
    CommonData::downLoadFile(bytes, name)
        .then(life_.context(), life_([this](const std::string& path) { showDownloadFileLocationPopup(path); }))
        .onFailed(life_.context(),
            life_([](const std::exception& e) { CommonWidget::commonToast(QString::fromUtf8(e.what())); }));
}

void ReeferInventoryScreen::showDownloadFileLocationPopup(const std::string& path)
{
    DownloadFileDialogOptions options;
    options.thirdButton = DownloadFileDialogOptions::ThirdButton::Open;
    options.headerStrip = true;
    // The file lies in Downloads, and the dialog says so.
    options.folderText = "Downloads Folder";
    presentDownloadFileDialog(path, options, this);
}

#include "moc_reefer_inventory_screen.cpp"
