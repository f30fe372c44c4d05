/*
 * Runs two flows between the local store and workbooks. Export reads the use log and the stock,
 * builds a workbook in the background and writes it. Import picks a file, reads it in the
 * background, lists its used parts in a dialog and, on Add, merges it into the database; the
 * merged stock then fills the table. stockCopy_ and useLog_ belong to the export, importedParts_
 * and importedUses_ to the import, and shownStock_ alone feeds the table. Failures in both flows
 * are told by toast.
 */
#include "ui/alarms_spares/sync_spares_inventory_section.h"

#include "common/helpers/common_data.h"
#include "common/store/sql_helper_voyage.h"
#include "engine/method_channel.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/collapsible_section.h"
#include "kit/widgets/common_widget.h"
#include "logic/alarms_spares/spares_exchange.h"
#include "logic/alarms_spares/spares_exchange_merge.h"
#include "logic/alarms_spares/spares_workbook.h"
#include "platform/services/file_picker.h"
#include "platform/workbooks/import_file_read.h"
#include "platform_base/background_task.h"
#include "ui/alarms_spares/spares_table_view.h"
#include "ui/alarms_spares/sync_spares_screen_host.h"
#include "ui/display_text.h"
#include "ui/reports/sync_section_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

constexpr const char* exchangeFilePrefix = "SyncInventoryPartsFile";

// The parsed lists; an empty or unreadable file throws with the text to show.
spares_exchange::ImportedSpares readSparesFile(const std::string& path, const std::optional<std::vector<char>>& given)
{
    // Called on a background thread, so nothing here may touch a widget.
    return spares_exchange::parseSparesExchange(spares_workbook::read(SyncSectionParts::pickedBytes(path, given)));
}

} // namespace

// The host is kept by reference and has to outlive the section.
SyncSparesInventorySection::SyncSparesInventorySection(SyncSparesScreenHost& host, QWidget* parent)
    : QWidget(parent)
    , host_(host)
    , section_(new CollapsibleSection("Sync Spares Inventory"))
    , stockTable_(new SparesTableView(SparesTableView::stockHeaders()))
{
    setObjectName("SyncSparesInventorySection");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(section_);

    const SyncSectionParts::Buttons buttons
        = SyncSectionParts::buttons("exportButton", "Import Spare Inventory(.xlsx)", "importButton");
    connect(buttons.exportButton, &QPushButton::clicked, this, [this] {
        // The export starts only if both reads went well; a failed future skips this step, and its
        // message has been shown already.
        getInventoryExcelDataFromFireBase().then(life_.context(), life_([this] { importAllInventoryPartData(); }));
    });
    connect(buttons.importButton, &QPushButton::clicked, this,
        &SyncSparesInventorySection::pickInventoryExcelFileFromGallery);
    section_->contentLayout()->addLayout(buttons.row);
    section_->contentLayout()->addWidget(stockTable_);
    excelInventoryData();
}

// Reads the use log, then the stock, and reports both through one promise of its own, since the
// second read starts inside the first one's continuation. The stock is not read when the log
// fails.
QFuture<void> SyncSparesInventorySection::getInventoryExcelDataFromFireBase()
{
    // Cleared first, as an empty read assigns nothing and would leave the rows of the last export.
    stockCopy_.clear();
    useLog_.clear();
    // A QPromise cannot be copied, so the continuations share it by pointer. If they are dropped
    // before finish, its destructor cancels the future and the export does not start.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const auto fail = [this, promise](const std::exception& e) {
        host_.closeLoader();
        CommonWidget::commonToast(failureText(e));
        // A new exception with the same text: copying through the std::exception reference would
        // cut off the derived part.
        promise->setException(std::make_exception_ptr(std::runtime_error(e.what())));
        promise->finish();
    };
    using Uses = std::shared_ptr<std::vector<InventoryPartUseByUserModel>>;
    using Stock = std::shared_ptr<std::vector<InventoryPartExcelDataModel>>;
    SqlHelperVoyage::getInventoryPartUseByUserDataTableList().then(
        life_.context(), life_([this, promise, fail](QFuture<Uses> read) {
            try {
                if (const Uses uses = read.result(); !uses->empty())
                    useLog_ = std::move(*uses);
            } catch (const std::exception& e) {
                fail(e);
                return;
            }
            SqlHelperVoyage::getInventoryPartExcelFileDataTableList().then(
                life_.context(), life_([this, promise, fail](QFuture<Stock> stock) {
                    try {
                        if (const Stock lines = stock.result(); !lines->empty())
                            stockCopy_ = std::move(*lines);
                    } catch (const std::exception& e) {
                        fail(e);
                        return;
                    }
                    host_.closeLoader();
                    promise->finish();
                }));
        }));
    return promise->future();
}

// Writes a workbook despite the import in its name: the stock and use log read just before become
// sheets, then bytes, then a file.
void SyncSparesInventorySection::importAllInventoryPartData()
{
    runInBackground([stock = stockCopy_.shared(), uses = useLog_.shared()] {
        return std::make_shared<const std::vector<char>>(
            spares_workbook::write(spares_exchange::exchangeSheets(*stock, *uses)));
    })
        .then(life_.context(), life_([this](const std::shared_ptr<const std::vector<char>>& bytes) {
            // This inner future is not returned, so a failed write does not reach the outer
            // onFailed and needs its own; the outer one covers the building of the workbook.
            CommonData::downLoadFileFormat(bytes, exchangeFilePrefix)
                .then(life_.context(), life_([this](const std::string& path) {
                    // A finished export resets the section: the lists of an earlier import go, and
                    // the table, now without rows, is hidden.
                    importedParts_.clear();
                    importedUses_.clear();
                    shownStock_.clear();
                    stockCopy_.clear();
                    excelInventoryData();
                    host_.showDownloadFileLocationPopup(path);
                }))
                .onFailed(life_.context(), life_([this](const std::exception& e) {
                    host_.closeLoader();
                    CommonWidget::commonToast(failureText(e));
                }));
        }))
        .onFailed(life_.context(), life_([this](const std::exception& e) {
            host_.closeLoader();
            CommonWidget::commonToast(failureText(e));
        }));
}

void SyncSparesInventorySection::pickInventoryExcelFileFromGallery()
{
    if (host_.isShown())
        host_.showLoader();
    pickedFile_.reset();
    FilePicker::Options options;
    options.dialogTitle = "Import Spare Inventory";
    options.allowedExtensions = { "xlsx", "xlsm", "csv" };
    QFuture<std::optional<FilePickerResult>> pick;
    // The picker may throw at once instead of returning a failed future; this turns both into one,
    // so the handlers below see a single kind of failure.
    try {
        pick = FilePicker::instance().pickFile(options);
    } catch (...) {
        pick = QtFuture::makeExceptionalFuture<std::optional<FilePickerResult>>(std::current_exception());
    }
    // A failed dialog is told and then counts as no choice.
    auto failure = std::make_shared<QString>();
    // An onFailed handler has to return its future's own type; an empty optional stands for no
    // choice.
    const auto noChoice = [] { return std::optional<FilePickerResult>(); };
    // The handlers are tried in order: a PlatformException stops at the first and gets the longer
    // text, other exceptions pass on to the second.
    pick.onFailed(life_.context(),
            life_(
                [failure](const engine::PlatformException& e) {
                    *failure = "Unsupported operation" + failureText(e);
                    return std::optional<FilePickerResult>();
                },
                noChoice))
        .onFailed(life_.context(),
            life_(
                [failure](const std::exception& e) {
                    *failure = failureText(e);
                    return std::optional<FilePickerResult>();
                },
                noChoice))
        .then(life_.context(), life_([this, failure](const std::optional<FilePickerResult>& result) {
            if (!host_.isShown())
                return;
            // The order counts: files is read only with a result, and front() only when files is
            // not empty.
            if (!result || result->files.empty() || !SyncSectionParts::isWorkbookName(result->files.front().name)) {
                host_.closeLoader();
                // A failed dialog gives two toasts, its own text and then the request for a valid
                // file; a file with a refused name gives one.
                QStringList messages { QString::fromStdString(result && !result->files.empty()
                        ? wrongFileTypeText(result->files.front().name)
                        : pleaseSelectValidFileText) };
                if (!failure->isEmpty())
                    messages.prepend(*failure);
                // Each its own toast: they stand one below the other, none wiping the one before.
                for (const QString& message : messages)
                    CommonWidget::commonToast(message);
                return;
            }
            const PlatformFile& file = result->files.front();
            pickedFile_ = file.path;
            readPickedFile(file.path, file.bytes);
        }));
}

void SyncSparesInventorySection::readPickedFile(const std::string& path, std::optional<std::vector<char>> bytes)
{
    // Emptied before the read, so that after a failed one no rows of an earlier file are left for
    // Add.
    importedParts_.clear();
    importedUses_.clear();
    runInBackground([path, bytes = std::move(bytes)] {
        return std::make_shared<spares_exchange::ImportedSpares>(readSparesFile(path, bytes));
    }).then(life_.context(), life_([this](QFuture<std::shared_ptr<spares_exchange::ImportedSpares>> read) {
        spares_exchange::ImportedSpares imported;
        try {
            imported = std::move(*read.result());
        } catch (const std::exception& e) {
            host_.closeLoader();
            CommonWidget::commonToast(failureText(e));
            return;
        }
        host_.closeLoader();
        importedParts_ = std::move(imported.parts);
        importedUses_ = std::move(imported.uses);
        partUsedDataPopup();
    }));
}

// Shows the uses but not the parts of the file. Add appears only when there are uses; the merge
// itself then needs parts too, which addInventoryDataIntoDatabase checks.
void SyncSparesInventorySection::partUsedDataPopup()
{
    auto* dialog = new ModalDialog(host_.dialogParent(), true);
    partsDialog_ = dialog;
    dialog->setObjectName("inventoryPartsUsedDialog");
    dialog->setWindowTitle("Inventory Parts Used");
    CommonWidget::applyContainerSize(dialog);
    dialog->resize(CommonWidget::containerSize().maxWidth, 420);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->setSpacing(12);

    auto* title = new QLabel("Inventory Parts Used");
    title->setObjectName("dialogBand");
    title->setFont(FontConstStyle::titleStyle());
    title->setStyleSheet(QString("QLabel#dialogBand { background-color: %1; color: %2; padding: 14px 24px; }")
                             .arg(ColorConst::blueColor().name(), ColorConst::onBlueColor().name()));
    layout->addWidget(title);

    if (importedUses_.empty()) {
        auto* none = new QLabel("No parts are used in this spares inventory");
        none->setObjectName("noPartsUsed");
        none->setFont(FontConstStyle::referenceBodyStyle());
        none->setContentsMargins(24, 8, 24, 8);
        none->setWordWrap(true);
        layout->addWidget(none, 1);
    } else {
        QStringList lines;
        lines.reserve(qsizetype(importedUses_.size()));
        for (std::size_t i = 0; i < importedUses_.size(); ++i)
            lines << QString::fromStdString(spares_exchange::partUsedLine(i + 1, importedUses_[i]));
        auto* list = new QListView;
        list->setObjectName("partsUsedList");
        // setModel does not take ownership; with the list as parent the model goes when the list
        // does.
        list->setModel(new QStringListModel(lines, list));
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setUniformItemSizes(true);
        list->setFocusPolicy(Qt::NoFocus);
        list->setSpacing(3);
        list->setFrameShape(QFrame::NoFrame);
        list->setFont(FontConstStyle::referenceBodyStyle());
        list->setContentsMargins(24, 0, 24, 0);
        auto* listRow = new QHBoxLayout;
        listRow->setContentsMargins(24, 0, 24, 0);
        listRow->addWidget(list);
        layout->addLayout(listRow, 1);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(24, 0, 24, 0);
    buttons->addStretch(1);
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName("cancelButton");
    cancel->setProperty("buttonStyle", "text");
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    buttons->addWidget(cancel);
    if (!importedUses_.empty()) {
        auto* add = new QPushButton("Add");
        add->setObjectName("addButton");
        // Add does not close the dialog: the merge does so once it has succeeded.
        connect(add, &QPushButton::clicked, this, &SyncSparesInventorySection::addInventoryDataIntoDatabase);
        buttons->addWidget(add);
    }
    layout->addLayout(buttons);
    dialog->showModal();
}

// The flag is set even without a dialog, because it is what keeps a second merge out; the loader
// is only its visible side.
void SyncSparesInventorySection::setMergeBusy(bool busy)
{
    mergeBusy_ = busy;
    if (partsDialog_)
        CommonWidget::loadingWidget(partsDialog_, busy);
}

void SyncSparesInventorySection::addInventoryDataIntoDatabase()
{
    // A second click during the merge would start it again with the same uses and parts.
    if (mergeBusy_)
        return;
    setMergeBusy(true);
    // A file can list uses and still bring no parts; the dialog then stays open with the loader
    // taken off.
    if (importedParts_.empty()) {
        setMergeBusy(false);
        CommonWidget::commonToast("No Data Found");
        return;
    }
    spares_exchange::addInventoryDataIntoDatabase(importedUses_, importedParts_)
        .then(life_.context(), life_([this](QFuture<std::shared_ptr<SparesMergeResult>> merged) {
            SparesMergeResult result;
            try {
                result = std::move(*merged.result());
            } catch (const std::exception& e) {
                // The dialog and the imported lists stay, so Add can be pressed again after a
                // failure.
                setMergeBusy(false);
                host_.closeLoader();
                CommonWidget::commonToast(failureText(e));
                return;
            }
            // The table takes the merge's result and not the imported rows, so it shows the stock
            // after the merge.
            shownStock_ = std::move(result.stock);
            excelInventoryData();
            if (host_.isShown() && partsDialog_)
                partsDialog_->finish();
            setMergeBusy(false);
            // Without parts a further Add ends at the check above instead of merging the same file
            // twice.
            importedParts_.clear();
            QStringList messages { "Sync all data successfully" };
            auto listed = [](const std::vector<std::string>& parts) {
                QStringList texts;
                for (const std::string& part : parts)
                    texts << QString::fromStdString(part);
                return texts.join(", ");
            };
            if (!result.skippedParts.empty())
                messages << "Not recounted, their count or price is not a number: " + listed(result.skippedParts);
            if (!result.belowZero.empty())
                messages << QString::fromStdString(spares_exchange::belowZeroText(result.belowZero));
            // Each its own toast: they stand one below the other, none wiping the one before.
            for (const QString& message : messages)
                CommonWidget::commonToast(message);
        }));
}

// The one place that gives the table its rows. It is hidden without any, so it appears only after
// a merge and goes with the next export.
void SyncSparesInventorySection::excelInventoryData()
{
    stockTable_->setStock(shownStock_);
    stockTable_->setVisible(!shownStock_.empty());
}

#include "moc_sync_spares_inventory_section.cpp"
