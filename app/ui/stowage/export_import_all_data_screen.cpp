/*
 * Exports the voyage's data to a file and replaces it from a picked one, both as chains of futures
 * whose continuations are bound to life_. The page opens on a spinner; getData() fills summary_
 * and then turns to the page with the buttons, so exportAllData() and importAllData() find it
 * filled. An export passes through permission, path and write; an import through an optional
 * question, the pick, checks on name and size, a background read and the store. The busy overlay
 * goes up before the permission check or the pick, and every way out from there must take it down
 * and emit finished().
 */
#include "ui/stowage/export_import_all_data_screen.h"

#include "common/store/sql_helper_voyage.h"
#include "engine/method_channel.h"
#include "kit/dialogs/loading_overlay.h"
#include "kit/dialogs/navigator.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/common_widget_app_bar.h"
#include "logic/stowage/all_data_transfer.h"
#include "logic/stowage/import_file_pick.h"
#include "models/all_data_export_import_model.h"
#include "platform/core/clock.h"
#include "platform/services/file_picker.h"
#include "platform/services/permission_service.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "platform/settings/preferences_store.h"
#include "platform/workbooks/import_file_read.h"
#include "platform_base/background_task.h"
#include "platform_base/standard_folders.h"
#include "ui/plan/home/home_dialogs.h"
#include "ui/plan/home/home_work_data.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

QLabel* paragraph(const QString& text, TextRole role)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    FontConstStyle::setRole(label, role);
    return label;
}

// The picker's own failures are named as such; anything else is told as it is.
QString pickFailureText(const std::exception& error)
{
    // The pointer form of dynamic_cast gives null for another exception type, so such errors fall
    // through to the plain text below instead of throwing again.
    if (dynamic_cast<const engine::PlatformException*>(&error))
        return QString("Unsupported operation") + QString::fromUtf8(error.what());
    return QString::fromUtf8(error.what());
}

} // namespace

ExportImportAllDataScreen::ExportImportAllDataScreen(QWidget* parent)
    : QWidget(parent)
    , body_(new QWidget)
{
    setObjectName("ExportImportAllDataScreen");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CommonWidgetAppBar("Export Import All Data", false));
    outer->addWidget(body_, 1);
    // The order of adding counts: the waiting page becomes index 0 and is shown first, the content
    // becomes index 1, which getData() selects by number.
    pages_ = new QStackedLayout(body_);

    auto* waiting = new QWidget;
    auto* waitingLayout = new QVBoxLayout(waiting);
    auto* spinner = new QProgressBar;
    spinner->setObjectName("loadingIndicator");
    // A range of 0 to 0 makes QProgressBar run as a busy indicator without a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(160, 6);
    waitingLayout->addStretch(1);
    waitingLayout->addWidget(spinner, 0, Qt::AlignHCenter);
    waitingLayout->addStretch(1);
    pages_->addWidget(waiting);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 24, 20, 20);
    column->setSpacing(14);
    QLabel* heading = paragraph("TO SEND ALL DATA FROM MASTER USER TO SUB-USER", TextRole::fieldLabel);
    heading->setObjectName("heading");
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    for (const char* text :
        { "This feature is used when a Master User maintains all data on his device (PC or phone) and sends all "
          "updated data to Sub-users.",
            "The Master User starts a new voyage by importing a baplie and reefer manifest, creates a new voyage "
            "and new temp report. The Master User can then export all data to an “All data” export file to the "
            "downloads folder.",
            "Transfer the “All data” file to the Sub-users.",
            "The Sub-user that imports the “All data” file overwrites all his data with the received file. The "
            "Sub-user also receives any ongoing container temp reports and spares inventory in the same “All data” "
            "file from Master User." })
        column->addWidget(paragraph(QString::fromUtf8(text), TextRole::body));
    column->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    auto* exportButton = new QPushButton("Export All Data");
    exportButton->setObjectName("exportButton");
    auto* importButton = new QPushButton("Import All Data");
    importButton->setObjectName("importButton");
    for (QPushButton* button : { exportButton, importButton }) {
        // Without this, Enter could press one of the buttons if the screen sits inside a dialog,
        // and start an export or import unasked.
        button->setAutoDefault(false);
        buttons->addWidget(button, 1);
    }
    column->addLayout(buttons);
    column->addStretch(1);
    scroll->setWidget(content);
    pages_->addWidget(scroll);

    connect(exportButton, &QPushButton::clicked, this, &ExportImportAllDataScreen::exportAllData);
    connect(importButton, &QPushButton::clicked, this, &ExportImportAllDataScreen::importAllData);
    // Comes last, because the continuation switches to page 1 and both pages must be in the stack
    // by then.
    getData();
}

// Keeps the flag and the overlay in step, so isBusy() tells what the user sees; change busy_
// through here only.
void ExportImportAllDataScreen::setBusy(bool busy)
{
    busy_ = busy;
    CommonWidget::loadingWidget(this, busy);
}

// Reads two preferences, then the store, and reveals the buttons when both have worked. If either
// fails, pageLoading_ stays true, loaded() is not emitted and the buttons stay hidden, so no
// action can run on an unfilled summary_.
void ExportImportAllDataScreen::getData()
{
    std::optional<std::string> voyageNo;
    std::vector<std::string> header;
    try {
        PreferencesStore& preferences = PreferencesStore::instance();
        voyageNo = preferences.getString(PreferenceKeys::voyageNo);
        // A report header that was never saved counts as an empty list; a missing voyage number is
        // passed on as an empty optional.
        header = preferences.getStringList(PreferenceKeys::newReportData).value_or(std::vector<std::string> {});
    } catch (const std::exception& e) {
        qWarning() << "all-data screen: preferences not read:" << e.what();
        return;
    }
    all_data_transfer::readStoreSummary(voyageNo, header)
        .then(life_.context(), life_([this](const all_data_transfer::StoreSummary& summary) {
            // Stored before the page is switched and loaded() is emitted, since a listener may
            // start an export straight away.
            summary_ = summary;
            pageLoading_ = false;
            pages_->setCurrentIndex(1);
            emit loaded();
        }))
        .onFailed(life_.context(), life_([](const std::exception& e) {
            // The indicator stays; the back control leaves the screen.
            qWarning() << "all-data screen: the store was not read:" << e.what();
        }));
}

void ExportImportAllDataScreen::exportAllData()
{
    // A refusal comes before the overlay goes up, so it emits finished() itself and does not need
    // endAttempt().
    if (const std::optional<std::string> refusal = all_data_transfer::exportRefusal(summary_)) {
        CommonWidget::commonToast(QString::fromStdString(*refusal));
        emit finished();
        return;
    }
    // At once: the write streams the whole voyage from the store, seconds at the largest, and the screen
    // must neither look idle nor be left before the file is there.
    setBusy(true);
    // The lambdas below capture this by reference, which binds them to the service object and not
    // to the local name, so they may run after this function has returned.
    PermissionService& permissions = PermissionService::instance();
    permissions.status(Permission::mediaLibrary)
        .then(life_.context(), life_([&permissions](PermissionStatus status) {
            // Only a plain denial leads to a request; a granted or permanently denied status goes
            // on unchanged. For example, denied followed by a granted request reaches the switch
            // below as granted.
            if (status == PermissionStatus::denied)
                return permissions.request(Permission::mediaLibrary);
            // Both branches must return a future of the same type; unwrap() then flattens the
            // future within a future, so the next step receives a bare status.
            return QtFuture::makeReadyFuture(status);
        }))
        .unwrap()
        .then(life_.context(), life_([this, &permissions](PermissionStatus status) {
            switch (status) {
            case PermissionStatus::granted:
                // The name takes the time at which permission is settled, not that of the button
                // press.
                writeExport(all_data_transfer::exportFileName(Clock::instance().now()));
                return;
            // Reached when the request above was refused too. The attempt ends here; the second
            // request's answer is not waited for, so the user has to press the button again.
            case PermissionStatus::denied:
                endAttempt("Allowed permission to save the file");
                permissions.request(Permission::mediaLibrary);
                return;
            case PermissionStatus::permanentlyDenied:
                endAttempt("Permission permanently denied");
                return;
            }
            // A status outside the three cases still has to end the attempt, or the overlay would
            // stay up.
            endAttempt({});
        }))
        .onFailed(life_.context(), life_([this](const std::exception& e) {
            // Failures of the status query and of the request both skip the switch and arrive
            // here; the user gets no toast, just the overlay's removal.
            qWarning() << "all-data export: permission not known:" << e.what();
            endAttempt({});
        }));
}

// Expects the overlay to be up already. Joins the file name to the Downloads folder and hands the
// path and summary_ to the transfer code; each outcome ends the attempt, but only success closes
// the page.
void ExportImportAllDataScreen::writeExport(const std::string& fileName)
{
    std::string path;
    try {
        // Finding the folder may throw, and that is caught here so that it ends the attempt with
        // its own log line.
        path = StandardFolders::instance().downloads() + "/" + fileName;
    } catch (const std::exception& e) {
        qWarning() << "all-data export: no Downloads folder:" << e.what();
        endAttempt({});
        return;
    }
    all_data_transfer::writeExport(path, summary_)
        .then(life_.context(), life_([this, path] {
            qInfo() << "all-data file written:" << QString::fromStdString(path);
            endAttempt("Exported file saved to Download");
            // Closing comes after endAttempt(), which still works on this page. No result is
            // passed, unlike after an import.
            Navigator::closePage(this);
        }))
        .onFailed(life_.context(), life_([this](const std::exception& e) {
            qWarning() << "all-data export not written:" << e.what();
            endAttempt(QString("The all-data file could not be written: %1").arg(QString::fromUtf8(e.what())));
        }));
}

void ExportImportAllDataScreen::importAllData()
{
    // Existing stowage must be given up knowingly, so the question comes first and the import then
    // clears. With nothing stored there is no question and clearFirst is false.
    if (summary_.hasStowage) {
        confirmationPopup();
        return;
    }
    setBusy(true);
    importAllDataFile(false);
}

void ExportImportAllDataScreen::confirmationPopup()
{
    HomeDialogs::ask(this, "Clear Data",
        "Clear data This will overwrite all previous temperature data and spares inventory", { "Cancel", "Ok" }, false)
        .then(life_.context(), life_([this](int choice) {
            // The choice counts along the button list, 0 for "Cancel" and 1 for "Ok"; anything but
            // 1 leaves the data alone.
            if (choice != 1) {
                emit finished();
                return;
            }
            // Raised after the answer, so that the overlay does not lie over the question.
            setBusy(true);
            importAllDataFile(true);
        }));
}

// An empty message ends the attempt silently, as after a cancelled pick. finished() comes last, so
// a listener already finds isBusy() false and may start the next attempt.
void ExportImportAllDataScreen::endAttempt(const QString& message)
{
    setBusy(false);
    if (!message.isEmpty())
        CommonWidget::commonToast(message);
    emit finished();
}

// Picks a file, checks it and reads it, then hands the record to storeDocument(); the caller has
// already raised the overlay. clearFirst is just carried along, so nothing is cleared while a file
// can still be rejected.
void ExportImportAllDataScreen::importAllDataFile(bool clearFirst)
{
    QFuture<std::optional<FilePickerResult>> pick;
    try {
        pick = FilePicker::instance().pickFile({ "", { "txt" }, false });
    } catch (...) {
        // A picker that throws at once is turned into a failed future, so the handler at the end
        // of the chain serves both kinds of failure.
        pick = QtFuture::makeExceptionalFuture<std::optional<FilePickerResult>>(std::current_exception());
    }
    pick.then(life_.context(), life_([this, clearFirst](const std::optional<FilePickerResult>& result) {
            // No result or an empty list means that nothing was picked, which ends the attempt
            // without a message.
            if (!result || result->files.empty()) {
                endAttempt({});
                return;
            }
            const PlatformFile& file = result->files.front();
            // The cheap checks on name and size come first and give a more exact message than a
            // failed read would.
            if (!all_data_transfer::isAllDataFileName(file.name)) {
                endAttempt(QString::fromStdString(all_data_transfer::wrongFileNameText(file.name)));
                return;
            }
            if (pickedFileIsEmpty(file)) {
                endAttempt(QString::fromStdString(emptyImportFileText(file.name)));
                return;
            }
            // A copy, because file refers into the pick's result, which may be gone while the
            // background task still reads. The task captures the path alone and not the screen, so
            // closing the screen does not pull anything from under it.
            const std::string path = file.path;
            // Read into a shared record, so the continuation on the UI thread copies no rows.
            runInBackground([path] {
                return std::make_shared<AllDataExportImportModel>(all_data_transfer::readDocumentFile(path));
            })
                .then(life_.context(),
                    life_([this, clearFirst](const std::shared_ptr<AllDataExportImportModel>& document) {
                        // The pointer is const but the record is not, so its rows can be moved
                        // out; nothing reads the shared record afterwards.
                        storeDocument(std::move(*document), clearFirst);
                    }))
                .onFailed(life_.context(), life_([this](const std::exception& e) {
                    // The read's future is not returned to the outer chain, so its failures need
                    // this handler of their own; the outer one would not hear of them.
                    qWarning() << "all-data file not read:" << e.what();
                    endAttempt(QString::fromStdString(pleaseSelectValidFile(e.what())));
                }));
        }))
        .onFailed(life_.context(), life_([this](const std::exception& e) { endAttempt(pickFailureText(e)); }));
}

// Takes the record by value so that it can be moved on to the store. Preferences follow in the
// continuation, once the store has succeeded, so a failed import leaves them as they were.
void ExportImportAllDataScreen::storeDocument(AllDataExportImportModel document, bool clearFirst)
{
    // The preferences need only the voyage and the report header; the rows go to the store whole.
    AllDataExportImportModel header;
    // These two parts must be copied before the move below, after which document can no longer be
    // relied on.
    header.voyageData = document.voyageData;
    header.reportData = document.reportData;
    SqlHelperVoyage::importAllData(std::move(document), clearFirst)
        .then(life_.context(), life_([this, header = std::move(header), clearFirst](std::optional<int64_t>) {
            // The rows are already stored at this point, so a preferences failure is logged and
            // the import still counts as done.
            try {
                all_data_transfer::storeImportedPreferences(
                    PreferencesStore::instance(), header, clearFirst, Clock::instance().now());
            } catch (const std::exception& e) {
                qWarning() << "all-data import: preferences not written:" << e.what();
            }
            setBusy(false);
            emit finished();
            Navigator::closePage(this, true);
        }))
        .onFailed(life_.context(), life_([this](const std::exception& e) {
            qWarning() << "all-data import not stored:" << e.what();
            // A full disk is one reason the officer can mend: it goes below the refusal.
            endAttempt(QString::fromStdString(pleaseSelectValidFile(e.what())));
        }));
}

#include "moc_export_import_all_data_screen.cpp"
