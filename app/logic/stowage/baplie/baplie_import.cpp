/*
 * Brings a picked stowage file into the store and onto the home screen. The work moves between
 * threads: the pick and the checks of the name run with the screen, a background task reads and
 * parses the file into a `FileContent`, `continueWithText` judges that content, and a store
 * transaction writes it. With a `VoyageReplacement` the old voyage stays as it is until the new
 * file is committed; without one, marks and file name change as soon as the file is picked.
 * `finish` is handed from step to step and ends the caller's future, and a store hold makes a quit
 * wait until the last write.
 */
#include "logic/stowage/baplie/baplie_import.h"
#include "common/store/baplie_store.h"
#include "common/store/sql_helper_voyage.h"
#include "common/store/store_work.h"
#include "logic/stowage/baplie/baplie_error_text.h"
#include "logic/stowage/baplie/baplie_input_list.h"
#include "logic/stowage/baplie/baplie_segments.h"
#include "logic/stowage/baplie/baplie_text_file.h"
#include "logic/stowage/import_file_pick.h"
#include "logic/stowage/import_sheet_text.h"
#include "models/data_info.h"
#include "platform/settings/keys/home_keys.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/background_task.h"

#include <QDebug>
#include <QPromise>
#include <algorithm>

namespace {

const char* const notValidInputFile = "Not valid input file";
// Names the import to the quit that waits for it.
const char* const importName = "stowage import";
// A message read whole that places no container: a header alone, or segments of another kind.
const char* const noContainersText = "Not valid input file: the stowage file holds no containers";

} // namespace

// What the worker hands back to the window's thread. The initial values describe a file that was
// not read, and later fields mean something only when the earlier ones allow it: `complete` and
// `records` are set only for a text that was read and is not empty.
struct BaplieImport::FileContent {
    std::string fileName;
    BaplieTextFile::Status status = BaplieTextFile::Status::Unreadable;
    std::string text;
    std::string notTextReason;
    // Stays true when the envelope was not examined, so the status and the empty text have to be
    // tested before it.
    bool complete = true;
    // Absent when the reader gave up or was never run; present but empty when the message was read
    // and places no container.
    std::optional<std::vector<DataInfo>> records;
    std::string readError; // the reader's reason when it gave no records
    std::optional<VoyageReplacement> replacing;
    // Carried with the content so that the hold lasts from the worker to the end of the
    // transaction.
    std::shared_ptr<StoreWork::Hold> hold;
};

BaplieImport::BaplieImport(BaplieScreenHost& host, QObject* parent)
    : QObject(parent)
    , host_(host)
{
}

bool BaplieImport::hasStowageExtension(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    // A name without a full stop is compared whole, so a file called just "EDI" passes as well as
    // "stow.EDI".
    std::string extension = dot == std::string::npos ? fileName : fileName.substr(dot + 1);
    // The cast to `unsigned char` is needed because `tolower` is undefined for negative values,
    // which bytes of a non-ASCII name can be.
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "edi" || extension == "bap" || extension == "txt";
}

QFuture<BaplieImport::Outcome> BaplieImport::pickEDIFileFromGallery(
    std::optional<FilePickerResult> prepared, std::optional<VoyageReplacement> replacing)
{
    // Shared because a `QPromise` cannot be copied, while the `Finish` made from it is copied into
    // each later callback.
    auto promise = std::make_shared<QPromise<Outcome>>();
    QFuture<Outcome> future = promise->future();
    promise->start();
    const Finish finish = [promise](Outcome outcome) {
        promise->addResult(outcome);
        promise->finish();
    };
    try {
        // Only a real pick by the user changes this setting; a prepared file leaves it alone.
        if (!prepared)
            PreferencesStore::instance().setBool(PreferenceKeys::isNewUser, false);
        if (!host_.isShown()) {
            finish(Outcome::Stopped);
            return future;
        }
        host_.showLoader(true);
        // A prepared file skips the picker and joins the same path as a picked one.
        if (prepared) {
            continueWithPick(std::move(prepared), replacing, finish);
            return future;
        }
        host_
            // Any file type may be picked (stowage files come with many names); the extension is checked after.
            .pickFile({ "Select baplie file", {}, false })
            .then(life_.context(), life_([this, replacing, finish](QFuture<std::optional<FilePickerResult>> picked) {
                std::optional<FilePickerResult> result;
                try {
                    // A failed picker throws here. The reason is shown and `result` stays empty,
                    // so the next step closes the loader and ends as a cancelled pick.
                    result = picked.result();
                } catch (...) {
                    // A toast that fails must not keep `continueWithPick` from running, or the
                    // loader would stay up and the caller would wait for ever.
                    try {
                        host_.showToast(ImportSheetText::pickFailureText(std::current_exception()));
                    } catch (const std::exception& e) {
                        qWarning() << "Stowage import could not report:" << e.what();
                    }
                }
                continueWithPick(std::move(result), replacing, finish);
            }));
    } catch (...) {
        fail(baplieErrorText(std::current_exception()), Outcome::Failed, finish);
    }
    return future;
}

void BaplieImport::continueWithPick(
    std::optional<FilePickerResult> picked, std::optional<VoyageReplacement> replacing, const Finish& done)
{
    try {
        if (!host_.isShown()) {
            done(Outcome::Stopped);
            return;
        }
        if (!picked || picked->files.empty()) {
            host_.closeLoader();
            done(Outcome::Cancelled);
            return;
        }
        // A copy that may be changed, since `done` is const; the steps after the hold pass this
        // one on.
        Finish finish = done;
        // Taken before any mark, name or stored row is changed, so without a hold the import ends
        // with the old state untouched.
        const std::shared_ptr<StoreWork::Hold> hold = holdStoreWork(host_, importName, finish, Outcome::Stopped);
        if (!hold)
            return;
        // A voyage to be replaced keeps its marks, name and date until a file has taken its place.
        if (!replacing)
            host_.clearContainerMarks();

        // One file makes one voyage, so further files in the pick are ignored.
        const PlatformFile file = picked->files.front();
        if (!hasStowageExtension(file.name)) {
            fail(pleaseSelectValidFileText, Outcome::WrongExtension, finish);
            return;
        }
        // Filled only for an ordinary import. A replacement records its file after the commit, so
        // a refused file never gives its name to the voyage that stays.
        std::optional<StowageFileRecord> record;
        if (!replacing) {
            host_.setImportedFileName(file.name);
            record = stowageFileRecord(file.name);
        }

        // Everything the worker needs is captured by value; it uses neither `this` nor the host,
        // which belong to the screen.
        runInBackground([path = file.path, name = file.name, replacing, record, hold] {
            // Off the window's thread: the settings file is synced to disk, which a busy disk makes slow.
            if (record)
                storeStowageFileRecord(*record);
            // Shared so that a text of many megabytes passes through the future without being
            // copied.
            auto content = std::make_shared<FileContent>();
            content->fileName = name;
            content->replacing = replacing;
            content->hold = hold;
            BaplieTextFile::Result read = BaplieTextFile::read(path);
            content->status = read.status;
            content->text = std::move(read.text);
            content->notTextReason = std::move(read.reason);
            if (content->status == BaplieTextFile::Status::Read && !content->text.empty()) {
                // An incomplete message is not given to the reader, so its `records` stay absent
                // and the refusal can name the real cause.
                content->complete = baplieEnvelopeIsComplete(content->text);
                if (content->complete) {
                    InputList reader;
                    content->records = reader.readVBAMacroInputList(content->text);
                    content->readError = reader.lastError();
                }
            }
            // A bad file is told by the fields and not by an exception; what is thrown here
            // reaches `result()` in the continuation and ends as `Failed`.
            return content;
        }).then(life_.context(), life_([this, finish](QFuture<std::shared_ptr<FileContent>> done) {
            try {
                continueWithText(done.result(), finish);
            } catch (...) {
                fail(baplieErrorText(std::current_exception()), Outcome::Failed, finish);
            }
        }));
    } catch (...) {
        fail(baplieErrorText(std::current_exception()), Outcome::Failed, done);
    }
}

// Goes from the most basic fault to the finest, as each test relies on the one before it. A file
// that is unreadable, too large, not text or empty is only reported. One whose text was read but
// is no valid message goes to `storeRefusedText`, and one with containers is written to the store.
void BaplieImport::continueWithText(const std::shared_ptr<FileContent>& content, const Finish& finish)
{
    switch (content->status) {
    case BaplieTextFile::Status::Read:
        break;
    case BaplieTextFile::Status::TooLarge:
        fail(pleaseSelectValidFile(BaplieTextFile::tooLargeText), Outcome::TooLarge, finish);
        return;
    case BaplieTextFile::Status::Unreadable:
        fail(pleaseSelectValidFileText, Outcome::Unreadable, finish);
        return;
    case BaplieTextFile::Status::NotText:
        fail(pleaseSelectValidFile(content->notTextReason), Outcome::Unreadable, finish);
        return;
    }
    if (content->text.empty()) {
        fail(emptyImportFileText(content->fileName), Outcome::EmptyText, finish);
        return;
    }
    host_.getSaveReportValue();
    // Tested before the records, because an incomplete message has none either and would get a
    // less exact message below.
    if (!content->complete) {
        storeRefusedText(content, "Not valid input file: the message is incomplete", finish);
        return;
    }
    // Three cases share this branch: no records with a reason from the reader, which is shown; no
    // records and no reason, which gives the general text; and an empty list, which says that the
    // file holds no containers.
    if (!content->records || content->records->empty()) {
        // The officer sees which segment the reader stopped at, not only the log.
        std::string message = pleaseSelectValidFile(content->readError);
        if (content->records)
            message = noContainersText;
        else if (content->readError.empty())
            message = notValidInputFile;
        storeRefusedText(content, message, finish);
        return;
    }

    const std::optional<VoyageReplacement> replacing = content->replacing;
    const bool dropOrphans = host_.dropsOrphanedReadings();
    // Clearing, storing and dropping run in one transaction, so a failure in any of them leaves
    // the old voyage whole. Their order matters: clearing after the storing would remove the new
    // rows, and readings can be judged orphaned only once the new containers are in place. The
    // text and the records are moved in, so `content` no longer has them afterwards.
    SqlHelperVoyage::runInTransaction([text = std::move(content->text), records = std::move(*content->records),
                                          replacing, dropOrphans](SQLite::Database& database) {
        if (replacing)
            BaplieStore::clearVoyage(database, replacing->keepReadings);
        BaplieStore::storeImportedFile(database, text, records);
        if (dropOrphans)
            BaplieStore::dropOrphanedReadings(database);
    })
        .then(life_.context(),
            life_([this, replacing, name = content->fileName, hold = content->hold, finish](QFuture<void> committed) {
                try {
                    // Throws if the transaction failed, and the lines below are skipped; the
                    // screen therefore forgets the old voyage only when the new one is committed.
                    committed.waitForFinished();
                    if (replacing) {
                        host_.forgetReplacedVoyage();
                        recordStowageFile(host_, name);
                    }
                    // The store has the import's last write and the screen has let the old voyage go: a waiting
                    // quit may write its file now.
                    hold->release();
                    // The parsed records went into the transaction, so the screen's list is read
                    // back from the store.
                    SqlHelperVoyage::getBaplieContainerTable().then(
                        life_.context(), life_([this, finish](QFuture<std::shared_ptr<std::vector<DataInfo>>> stored) {
                            try {
                                std::vector<DataInfo> rows = std::move(*stored.result());
                                // The file is already committed here: `Stopped` means only that
                                // there was no screen left to show it, not that nothing was
                                // imported.
                                if (!host_.isShown()) {
                                    finish(Outcome::Stopped);
                                    return;
                                }
                                // The list is set before the bays are worked out, and the caller
                                // hears of the import last, when both are done.
                                host_.setContainerList(std::move(rows));
                                host_.bayCalculationLogic(true);
                                finish(Outcome::Imported);
                            } catch (...) {
                                fail(baplieErrorText(std::current_exception()), Outcome::Failed, finish);
                            }
                        }));
                } catch (...) {
                    fail(baplieErrorText(std::current_exception()), Outcome::Failed, finish);
                }
            }));
}

// Keeps the text of a message that was read but refused, then reports the refusal. The store work
// comes first, so the message appears once the text is written; if the writing fails, its reason
// is shown instead and the outcome is `Failed`, not `NotValid`.
void BaplieImport::storeRefusedText(
    const std::shared_ptr<FileContent>& content, const std::string& message, const Finish& finish)
{
    // The stored text is what the stowage export writes from: a voyage kept must keep its own.
    if (content->replacing) {
        fail(message, Outcome::NotValid, finish);
        return;
    }
    // The text is moved out of the shared content, which is empty from here on.
    SqlHelperVoyage::getLoadFilePathTable().then(life_.context(),
        life_([this, text = std::move(content->text), message, finish](QFuture<std::shared_ptr<std::string>> stored) {
            try {
                // A null result means that no text is stored yet, so a row is inserted; otherwise
                // the existing one is updated.
                const bool hasRow = stored.result() != nullptr;
                // The two calls give different result types, and the empty continuations turn both
                // into a `QFuture<void>` that one handler can take. A failure passes through them
                // to that handler.
                auto written = hasRow ? SqlHelperVoyage::updateLoadFilePathTable(text).then([](int) {})
                                      : SqlHelperVoyage::insertLoadFilePathTable(text).then([](int64_t) {});
                written.then(life_.context(), life_([this, message, finish](QFuture<void> done) {
                    try {
                        done.waitForFinished();
                        fail(message, Outcome::NotValid, finish);
                    } catch (...) {
                        fail(baplieErrorText(std::current_exception()), Outcome::Failed, finish);
                    }
                }));
            } catch (...) {
                fail(baplieErrorText(std::current_exception()), Outcome::Failed, finish);
            }
        }));
}

void BaplieImport::fail(const std::string& message, Outcome outcome, const Finish& finish)
{
    // Showing the message must not keep the overlay up or the caller waiting.
    try {
        // The overlay is closed first, so it is already gone if the toast throws.
        host_.closeLoader();
        host_.showToast(message);
    } catch (const std::exception& e) {
        qWarning() << "Stowage import could not report:" << e.what();
    }
    // Outside the `try`, so the caller gets its outcome even when the message could not be shown.
    finish(outcome);
}

#include "moc_baplie_import.cpp"
