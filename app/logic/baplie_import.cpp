/*
 * Takes a stowage file from the pick to the shown plan as a chain of asynchronous steps.
 * pickEDIFileFromGallery makes the first checks on the calling thread, a worker reads and parses
 * the text, and continueWithText, back in this object's thread, chooses between a refusal and the
 * database write. Endings pass one Outcome to the shared `finish` function, which completes the
 * caller's future. Refusals and errors get there through fail, which also closes the loader and
 * shows the message.
 */
#include "logic/baplie_import.h"
#include "common/sql_helper_voyage.h"
#include "logic/baplie_error_text.h"
#include "logic/baplie_input_list.h"
#include "logic/baplie_segments.h"
#include "logic/baplie_store.h"
#include "logic/baplie_text_file.h"
#include "platform/preferences_store.h"

#include <QDebug>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace {

const char* const pleaseSelectValidFile = "Please select valid file";
const char* const notValidInputFile = "Not valid input file";

} // namespace

// What the worker hands to continueWithText. `records` stays absent unless non-empty text was read
// and its envelope is complete, so `complete` means something only once the status and the text
// have been checked.
struct BaplieImport::FileContent {
    BaplieTextFile::Status status = BaplieTextFile::Status::Unreadable;
    std::string text;
    bool complete = true;
    std::optional<std::vector<DataInfo>> records;
};

BaplieImport::BaplieImport(BaplieScreenHost& host, std::shared_ptr<BaplieFilePicker> picker, QObject* parent)
    : QObject(parent)
    , host_(host)
    , picker_(std::move(picker))
{
}

bool BaplieImport::hasStowageExtension(const std::string& fileName)
{
    // A name without a dot is compared whole, so a file called "edi" passes just as "plan.EDI"
    // does.
    const size_t dot = fileName.rfind('.');
    std::string extension = dot == std::string::npos ? fileName : fileName.substr(dot + 1);
    // tolower is undefined for negative values other than EOF, which a plain char can hold for
    // non-ASCII bytes; hence the unsigned parameter.
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "edi" || extension == "bap" || extension == "txt";
}

QFuture<BaplieImport::Outcome> BaplieImport::pickEDIFileFromGallery(std::optional<FilePickResult> prepared)
{
    // std::function needs a copyable callable and QPromise can only be moved, so the copies of
    // `finish` share one promise.
    auto promise = std::make_shared<QPromise<Outcome>>();
    QFuture<Outcome> future = promise->future();
    promise->start();
    const std::function<void(Outcome)> finish = [promise](Outcome outcome) {
        promise->addResult(outcome);
        promise->finish();
    };
    try {
        if (!prepared)
            PreferencesStore::instance().setBool("isNewUser", false);
        if (!host_.isShown()) {
            finish(Outcome::Stopped);
            return future;
        }
        host_.showLoader(true);

        FilePickResult picked = prepared ? std::move(*prepared) : picker_->pickFile({ "edi", "bap", "txt" });
        // A failed pick shows its text and then ends as Cancelled, since the emptied list takes
        // the branch below.
        if (picked.failure) {
            host_.showToast(picked.platformFailure ? "Unsupported operation" + *picked.failure : *picked.failure);
            picked.files.clear();
        }
        // The screen may have left while the dialog was open; in that case the host is not called
        // again.
        if (!host_.isShown()) {
            finish(Outcome::Stopped);
            return future;
        }
        if (picked.files.empty()) {
            host_.closeLoader();
            finish(Outcome::Cancelled);
            return future;
        }
        host_.clearContainerMarks();

        const PickedFile file = picked.files.front();
        if (!hasStowageExtension(file.name)) {
            fail(pleaseSelectValidFile, Outcome::WrongExtension, finish);
            return future;
        }
        // The name and both preferences are set before the file is read, so they describe this
        // file even when reading or storing it fails later.
        host_.setImportedFileName(file.name);
        PreferencesStore::instance().setString("EDIFileName", file.name);
        PreferencesStore::instance().setString("EDIFileImportedDate", clock_().yearMonthDay());

        // The lambda copies the path and touches no member, so the worker shares no state with
        // this object; host calls wait for the continuation.
        QtConcurrent::run([path = file.path] {
            auto content = std::make_shared<FileContent>();
            BaplieTextFile::Result read = BaplieTextFile::read(path);
            content->status = read.status;
            content->text = std::move(read.text);
            if (content->status == BaplieTextFile::Status::Read && !content->text.empty()) {
                content->complete = baplieEnvelopeIsComplete(content->text);
                if (content->complete)
                    content->records = InputList().readVBAMacroInputList(content->text);
            }
            return content;
        }).then(this, [this, finish](QFuture<std::shared_ptr<FileContent>> done) {
            try {
                // Taking the future rather than its value brings worker exceptions here: result()
                // rethrows them, and the catch still ends the operation.
                continueWithText(done.result(), finish);
            } catch (...) {
                fail(baplieErrorText(std::current_exception()), Outcome::Failed, finish);
            }
        });
    } catch (...) {
        fail(baplieErrorText(std::current_exception()), Outcome::Failed, finish);
    }
    return future;
}

void BaplieImport::continueWithText(
    const std::shared_ptr<FileContent>& content, const std::function<void(Outcome)>& finish)
{
    switch (content->status) {
    case BaplieTextFile::Status::Read:
        break;
    case BaplieTextFile::Status::TooLarge:
        fail("File is too large for a stowage file", Outcome::TooLarge, finish);
        return;
    case BaplieTextFile::Status::Unreadable:
    case BaplieTextFile::Status::NotText:
        fail(pleaseSelectValidFile, Outcome::Unreadable, finish);
        return;
    }
    if (content->text.empty()) {
        fail(notValidInputFile, Outcome::EmptyText, finish);
        return;
    }
    host_.getSaveReportValue();
    // Refused text is still stored, here and for a file without containers. Unreadable, oversized
    // and empty files have ended above and store nothing.
    if (!content->complete) {
        storeRefusedText(std::move(content->text), "Not valid input file: the message is incomplete", finish);
        return;
    }
    if (!content->records || content->records->empty()) {
        storeRefusedText(std::move(content->text), notValidInputFile, finish);
        return;
    }

    SqlHelperVoyage::run([text = std::move(content->text), records = std::move(*content->records)](
                             SQLite::Database& database) {
        {
            SqlHelperVoyage::Transaction transaction(database);
            BaplieStore::storeLoadFilePath(database, text);
            BaplieStore::insertContainers(database, records);
            transaction.commit();
        }
        // Read back after the commit, so the list also holds rows from before this import and
        // carries the stored ids.
        return BaplieStore::containers(database);
    }).then(this, [this, finish](QFuture<std::vector<DataInfo>> stored) {
        try {
            std::vector<DataInfo> rows = stored.result();
            // The rows are committed by now; a Stopped outcome here skips only the display and the
            // calculation.
            if (!host_.isShown()) {
                finish(Outcome::Stopped);
                return;
            }
            host_.setContainerList(std::move(rows));
            host_.bayCalculationLogic(true);
            finish(Outcome::Imported);
        } catch (...) {
            fail(baplieErrorText(std::current_exception()), Outcome::Failed, finish);
        }
    });
}

void BaplieImport::storeRefusedText(
    std::string text, const std::string& message, const std::function<void(Outcome)>& finish)
{
    SqlHelperVoyage::runInTransaction([text = std::move(text)](SQLite::Database& database) {
        BaplieStore::storeLoadFilePath(database, text);
    }).then(this, [this, message, finish](QFuture<void> stored) {
        try {
            // The future has already finished, so this does not block. It rethrows a store error,
            // which turns the outcome from NotValid into Failed.
            stored.waitForFinished();
            fail(message, Outcome::NotValid, finish);
        } catch (...) {
            fail(baplieErrorText(std::current_exception()), Outcome::Failed, finish);
        }
    });
}

void BaplieImport::fail(const std::string& message, Outcome outcome, const std::function<void(Outcome)>& finish)
{
    // Showing the message must not keep the overlay up or the caller waiting.
    try {
        host_.closeLoader();
        host_.showToast(message);
    } catch (const std::exception& e) {
        qWarning() << "Stowage import could not report:" << e.what();
    }
    finish(outcome);
}
