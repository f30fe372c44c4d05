/*
 * Exchanges temperature readings with another user through workbooks. An export reads two id
 * lists, asks which one to write, builds the workbook on a worker and saves it; an import picks a
 * file, has it read on a worker, shows the resulting history and offers the rows already present.
 * Results return through continuations bound to life_, so they run only while the screen exists.
 * busy_ spans the waiting and blocks both buttons, while exporting_ guards the writing. Large
 * lists are swapped out of the members and released in the background.
 */
#include "ui/reports/sync_temp_data_screen.h"

#include "common/helpers/common_data.h"
#include "common/store/sql_helper_voyage.h"
#include "engine/method_channel.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/collapsible_section.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/common_widget_app_bar.h"
#include "logic/reports/readings_exchange_export.h"
#include "logic/reports/readings_exchange_import.h"
#include "logic/reports/readings_exchange_store.h"
#include "logic/reports/readings_exchange_workbook.h"
#include "platform/services/file_picker.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "platform/settings/preferences_store.h"
#include "platform/workbooks/import_file_read.h"
#include "platform_base/background_task.h"
#include "ui/alarms_spares/alarm_spares_routes.h"
#include "ui/alarms_spares/sync_spares_inventory_section.h"
#include "ui/display_text.h"
#include "ui/plan/home/home_route_arguments.h"
#include "ui/plan/home/home_routes.h"
#include "ui/reports/sync_readings_table.h"
#include "ui/reports/sync_section_parts.h"
#include "ui/reports/sync_temp_data_dialogs.h"
#include "ui/stowage/download_file_dialog_options.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

namespace {

// The workbook's bytes; an empty or unreadable file throws with the text to show.
std::string readReadingsFile(const std::string& path, const std::optional<std::vector<char>>& given)
{
    try {
        // Other failures, an empty file among them, pass through with their own type and text.
        return SyncSectionParts::pickedBytes(path, given);
    } catch (const ImportFileTooLarge& e) {
        // A file too large is one this exchange cannot read, told as every unreadable one is.
        throw readings_exchange::InvalidExchangeFile(e.what());
    }
}

SyncTempDataScreen::Readings noReadings()
{
    // One shared empty list serves every call, so resetting a member needs no allocation and
    // leaves a pointer that can be read without a null check.
    static const auto none = std::make_shared<const std::vector<TempDataModel>>();
    return none;
}

SyncTempDataScreen::ShownReadings noShownReadings()
{
    static const auto none = std::make_shared<const std::vector<ReadingTableRow>>();
    return none;
}

SyncTempDataScreen::ReadingIds noIds()
{
    static const auto none = std::make_shared<const std::vector<std::int64_t>>();
    return none;
}

// Carries the bytes and the fill switches together, so the UI thread gets both in one result.
struct WrittenWorkbook {
    std::vector<char> bytes;
    int fillSwitches = 0;
};
using Written = std::shared_ptr<const WrittenWorkbook>;

} // namespace

SyncTempDataScreen::SyncTempDataScreen(std::optional<LoginUserDetail> user, QWidget* parent)
    : QWidget(parent)
    , user_(std::move(user))
    , allDays_(noIds())
    , ongoing_(noIds())
    , shown_(noShownReadings())
    , sameReport_(noReadings())
    , readingsSection_(new CollapsibleSection("Sync Temperature Report"))
    , table_(new SyncReadingsTable)
    , spares_(AlarmSparesRoutes::syncSparesSection(*this))
{
    // The lists were set to empty ones in the initializer list, because recentReport() at the end
    // of this constructor reads shown_ without a null check.
    setObjectName("SyncTempDataScreen");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CommonWidgetAppBar("Sync temp & spares", false));

    const SyncSectionParts::Buttons buttons
        = SyncSectionParts::buttons("exportTempButton", "Import Temp Report(.xlsx)", "importTempButton");
    connect(buttons.exportButton, &QPushButton::clicked, this, &SyncTempDataScreen::exportToExcel);
    connect(buttons.importButton, &QPushButton::clicked, this, &SyncTempDataScreen::pickExcelFileFromGallery);
    auto* notes = new QLabel("Exports all temp data in current temperature report\nImports and matches all temp data "
                             "in current temperature report, only if report date and time is the same on both users");
    notes->setObjectName("syncNotes");
    notes->setWordWrap(true);
    FontConstStyle::setRole(notes, TextRole::hint);
    readingsSection_->contentLayout()->addLayout(buttons.row);
    readingsSection_->contentLayout()->addWidget(notes);
    readingsSection_->contentLayout()->addWidget(table_);

    auto* column = new QWidget;
    column->setObjectName("syncColumn");
    CommonWidget::applyContainerSize(column);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(16, 12, 16, 16);
    columnLayout->setSpacing(8);
    columnLayout->addWidget(readingsSection_);
    columnLayout->addWidget(spares_);
    columnLayout->addStretch(1);

    auto* page = new QWidget;
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // The column takes the shared width, centred, however wide the window.
    pageLayout->addStretch(1);
    // With 100 against 1 on each side the column gets nearly all the width; once it reaches its
    // size limit, the side stretches share what remains.
    pageLayout->addWidget(column, 100);
    pageLayout->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);

    // Nothing has been imported yet, so this leaves the table hidden.
    recentReport();
    // The returned future can be dropped, since its own handlers store the voyages or show the
    // error.
    getVoyageNoFromPref();
}

SyncTempDataScreen::~SyncTempDataScreen()
{
    // The order matters. Continuations end first, so none of them touches members that are being
    // given up. The table then drops its share of the rows, which would otherwise be freed with
    // the widget on the UI thread. Last, the screen's own shares go to the background.
    life_.end();
    table_->setReadings(nullptr);
    releaseInBackground(std::pair { std::exchange(shown_, nullptr), std::exchange(sameReport_, nullptr) });
}

void SyncTempDataScreen::install()
{
    // Registers a factory, so each opening of the route builds a new screen for the user in its
    // arguments.
    HomeRoutes::set(HomeTarget::SyncTempDataScreen,
        [](const HomeRouteArguments& arguments) -> QWidget* { return new SyncTempDataScreen(arguments.user); });
}

void SyncTempDataScreen::showLoader()
{
    // Each way out of an export or import has to reach closeLoader(), or both buttons stay without
    // effect.
    busy_ = true;
    // The whole screen, its app bar too: leaving it would drop the workbook or the import's word.
    CommonWidget::loadingWidget(this, true);
}

void SyncTempDataScreen::closeLoader()
{
    busy_ = false;
    CommonWidget::loadingWidget(this, false);
}

void SyncTempDataScreen::showDownloadFileLocationPopup(const std::string& path)
{
    presentDownloadFileDialog(path, DownloadFileDialogOptions::syncTempData(), this);
}

QFuture<void> SyncTempDataScreen::getVoyageNoFromPref()
{
    const std::optional<std::string> voyageNo = PreferencesStore::instance().getString(PreferenceKeys::voyageNo);
    // Without a stored number there is nothing to load, which is no error: voyages_ stays as it is
    // and the caller gets a finished future.
    if (!voyageNo)
        return QtFuture::makeReadyFuture();
    // An export started before the answer arrives works with the voyages held at that moment.
    return SqlHelperVoyage::getVoyageDataFromVoyageNo(voyageNo)
        .then(life_.context(), life_([this](std::vector<VoyageModel> voyages) { voyages_ = std::move(voyages); }))
        .onFailed(life_.context(), life_([](const std::exception& e) { CommonWidget::commonToast(failureText(e)); }));
}

QFuture<void> SyncTempDataScreen::getData()
{
    // Emptied before reading, so a failed read does not leave the ids of an earlier export behind.
    allDays_ = noIds();
    ongoing_ = noIds();
    // The preference is read here and moved into the job, so the worker does not go to the
    // settings itself.
    std::vector<std::string> header = PreferencesStore::instance()
                                          .getStringList(PreferenceKeys::newReportData)
                                          .value_or(std::vector<std::string> {});
    // Both lists arrive together, so the ongoing one is ready when the option dialog opens.
    return runInBackground([header = std::move(header)] {
        return readings_exchange::readExportLists(header);
    }).then(life_.context(), life_([this](const std::shared_ptr<const readings_exchange::ExportLists>& lists) {
        // Each pointer aims at one list but shares ownership of the whole result. No ids are
        // copied, and the result stays alive while either pointer is held.
        allDays_ = ReadingIds(lists, &lists->allDays);
        ongoing_ = ReadingIds(lists, &lists->ongoing);
    }));
}

void SyncTempDataScreen::exportToExcel()
{
    // The loader raised next keeps this check true until the lists have arrived.
    if (busy_)
        return;
    showLoader();
    getData()
        .then(life_.context(), life_([this] {
            // Taken off before the option dialog opens; exportTempData() raises it again if a
            // choice is made.
            closeLoader();
            // Only an empty list of all days ends the export here. An empty ongoing list matters
            // only when it is chosen, so it is checked after the dialog.
            if (allDays_->empty()) {
                CommonWidget::commonToast("Temp data not found");
                return;
            }
            syncDataOptionPopup();
        }))
        .onFailed(life_.context(), life_([this](const std::exception& e) {
            closeLoader();
            CommonWidget::commonToast(failureText(e));
        }));
}

void SyncTempDataScreen::syncDataOptionPopup()
{
    SyncTempDataDialogs::syncDataOptionPopup(this).then(life_.context(), life_([this](int choice) {
        // A dismissed dialog returns -1, matches neither branch and leaves everything as it was.
        if (choice == SyncTempDataDialogs::syncAllDays) {
            exportTempData(readings_exchange::allDaysPrefix, allDays_);
        } else if (choice == SyncTempDataDialogs::syncOngoingOnly) {
            if (ongoing_->empty())
                CommonWidget::commonToast("Ongoing temp report not found");
            else
                exportTempData(readings_exchange::ongoingPrefix, ongoing_);
        }
    }));
}

void SyncTempDataScreen::exportTempData(const std::string& prefix, ReadingIds readings)
{
    // The list is a shared pointer taken by value, so the worker keeps its ids even when the
    // members are emptied.
    if (exporting_ || !readings || readings->empty())
        return;
    exporting_ = true;
    showLoader();
    // Used by two chains. The saving of the file starts its own chain inside the first one's
    // continuation, so its errors would not reach the outer handler.
    const auto fail = [this](const std::exception& e) {
        exporting_ = false;
        closeLoader();
        CommonWidget::commonToast(failureText(e));
    };
    // The job gets copies of the user, voyages and fill switches, so the worker does not read
    // members that the UI thread may change.
    runInBackground(
        [readings = std::move(readings), user = user_, voyages = voyages_, switches = fillSwitches_]() -> Written {
            auto written = std::make_shared<WrittenWorkbook>();
            written->fillSwitches = switches;
            // The writer is given the result's own fill switches, not the member, so a failed
            // export leaves the member unchanged.
            written->bytes = readings_exchange::writeWorkbook(
                readings_exchange::storedReadings(readings), user, voyages, written->fillSwitches);
            return written;
        })
        .then(life_.context(), life_([this, prefix, fail](const Written& written) {
            // The bytes stay with the worker's result; the file's writer shares them.
            CommonData::downLoadFileFormat(std::shared_ptr<const std::vector<char>>(written, &written->bytes), prefix)
                .then(life_.context(), life_([this, switches = written->fillSwitches](const std::string& path) {
                    // The fill goes on from here only once the file is there.
                    fillSwitches_ = switches;
                    // The table still shares the old rows at this point. recentReport() hands it
                    // the empty list first, and only then are the old rows released, so that the
                    // table's reset does not free them on the UI thread.
                    ShownReadings released = std::exchange(shown_, noShownReadings());
                    allDays_ = noIds();
                    ongoing_ = noIds();
                    recentReport();
                    releaseInBackground(std::move(released));
                    // Both flags fall before the location dialog appears, so the screen is ready
                    // for another export behind it.
                    exporting_ = false;
                    closeLoader();
                    showDownloadFileLocationPopup(path);
                }))
                .onFailed(life_.context(), life_(fail));
        }))
        .onFailed(life_.context(), life_(fail));
}

void SyncTempDataScreen::pickExcelFileFromGallery()
{
    // Shares busy_ with the export, so neither can start while the other is waiting.
    if (busy_)
        return;
    showLoader();
    FilePicker::Options options;
    options.dialogTitle = "Import Temp Report";
    options.allowedExtensions = { "xlsx", "xlsm" };
    QFuture<std::optional<FilePickerResult>> pick;
    // The picker may throw at once instead of returning a failed future. Wrapping the exception
    // sends both kinds of failure through the handlers below.
    try {
        pick = FilePicker::instance().pickFile(options);
    } catch (...) {
        pick = QtFuture::makeExceptionalFuture<std::optional<FilePickerResult>>(std::current_exception());
    }
    // The result is taken out of the future, not copied: a picker may hand over the file's bytes.
    pick.then(life_.context(), life_([this](QFuture<std::optional<FilePickerResult>> picked) {
            // A continuation that takes the future itself also runs after a failure; takeResult()
            // then rethrows the error for the handlers below.
            std::optional<FilePickerResult> result = picked.takeResult();
            // No result, or one without files, counts as nothing picked: the loader goes and no
            // message is shown.
            if (!result || result->files.empty()) {
                closeLoader();
                return;
            }
            PlatformFile& file = result->files.front();
            // The extensions in the options guide the picker; the name is still checked here,
            // before any bytes are read.
            if (!SyncSectionParts::isWorkbookName(file.name)) {
                failImport(QString::fromStdString(wrongFileTypeText(file.name)));
                return;
            }
            // The loader stays up across this call, and finishImport() or failImport() takes it
            // down.
            exportExcelFileAndStoreIntoDatabase(file.path, std::move(file.bytes));
        }))
        .onFailed(life_.context(), life_([this](const engine::PlatformException& e) {
            // Only this kind of error gets the "Unsupported operation" prefix; other exceptions go
            // on to the next handler.
            qWarning() << "the file dialog failed:" << e.what();
            failImport("Unsupported operation" + failureText(e));
        }))
        .onFailed(life_.context(), life_([this](const std::exception& e) {
            qWarning() << "the file dialog failed:" << e.what();
            failImport(failureText(e));
        }));
}

void SyncTempDataScreen::exportExcelFileAndStoreIntoDatabase(
    const std::string& path, std::optional<std::vector<char>> bytes)
{
    // The last import's sender and matching rows go before the new one starts, so a failure does
    // not leave them behind.
    sender_.reset();
    releaseInBackground(std::exchange(sameReport_, noReadings()));
    // The continuation holds the result by its shared pointer: the lists are moved out of it, never
    // copied on the UI thread, and it runs only while the screen exists.
    runInBackground(
        [path, bytes = std::move(bytes)] { return readings_exchange::importWorkbook(readReadingsFile(path, bytes)); })
        .then(life_.context(), life_([this](const std::shared_ptr<readings_exchange::WorkbookImport>& imported) {
            finishImport(imported);
        }))
        .onFailed(life_.context(), life_([this](const std::exception& e) { failImport(failureText(e)); }));
}

void SyncTempDataScreen::finishImport(const std::shared_ptr<readings_exchange::WorkbookImport>& imported)
{
    // Kept for the Add button of the dialog, which passes it on with the matching rows.
    sender_ = imported->sender;
    // Returns before shown_ is touched, so the readings of an earlier import stay in the table.
    if (imported->noRows) {
        closeLoader();
        CommonWidget::commonToast("No Data Found");
        return;
    }
    // Moved into constant lists, which the table, the dialog and a later worker can share without
    // copying.
    sameReport_ = std::make_shared<const std::vector<TempDataModel>>(std::move(imported->present));
    ShownReadings history = std::make_shared<const std::vector<ReadingTableRow>>(std::move(imported->history));
    // The former rows are held until recentReport() has given the table the new list; the
    // background release then comes after the table has let go.
    ShownReadings released = std::exchange(shown_, history);
    // The export reads its lists afresh before it writes; they would be the shown rows' ids.
    allDays_ = noIds();
    recentReport();
    releaseInBackground(std::move(released));
    closeLoader();
    if (!sameReport_->empty())
        sameReportDateAndTimeDataPopup();
    // Appears at once and does not wait for the dialog's answer, since showing the dialog only
    // returns a future.
    CommonWidget::commonToast("Sync all data successfully");
}

void SyncTempDataScreen::failImport(const QString& message)
{
    // Called with the loader up, whether the picking or the reading failed, so the buttons work
    // again before the message shows.
    closeLoader();
    CommonWidget::commonToast(message);
}

void SyncTempDataScreen::sameReportDateAndTimeDataPopup()
{
    // The Add work holds its own rows and sender, so a later change of the members does not alter
    // what this dialog adds.
    SyncTempDataDialogs::sameReportDateAndTimeDataPopup(this, life_, sameReport_,
        [rows = sameReport_, sender = sender_] { return readings_exchange::addSameReportReadings(rows, sender); })
        ->showModal();
}

void SyncTempDataScreen::recentReport()
{
    // Hands over a share of the list, not a copy; the table is hidden while the list is empty.
    table_->setReadings(shown_);
    table_->setVisible(!shown_->empty());
}

#include "moc_sync_temp_data_screen.cpp"
