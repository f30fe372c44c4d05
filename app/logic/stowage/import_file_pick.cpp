/*
 * Carries the steps that workbook imports have in common, from picking a file to reporting how the
 * import ended. A pick leads to exactly one of several callbacks, and the outcome finally reaches
 * the finish function, which completes the future the caller holds. Failures are shown on the
 * screen first and finished afterwards. The settings record of a stowage file is made and stored
 * in separate steps, so the storing can run on another thread.
 */
#include "logic/stowage/import_file_pick.h"
#include "logic/stowage/import_sheet_text.h"
#include "platform/core/clock.h"
#include "platform/core/date_patterns.h"
#include "platform/settings/keys/import_keys.h"
#include "platform/settings/preferences_store.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <stdexcept>

std::pair<QFuture<ImportOutcome>, std::function<void(ImportOutcome)>> newImportOutcome()
{
    // QPromise can only be moved while std::function needs a copyable callable, hence the shared
    // pointer. If every copy of the callable goes without being called, the promise's destructor
    // cancels the future.
    auto promise = std::make_shared<QPromise<ImportOutcome>>();
    promise->start();
    return { promise->future(), [promise](ImportOutcome outcome) {
                promise->addResult(outcome);
                promise->finish();
            } };
}

void pickImportFile(const Lifetime& life, ImportScreenHost& host, std::optional<FilePickerResult> prepared,
    const FilePicker::Options& options, std::function<void(std::optional<PlatformFile>)> next,
    std::function<void()> failed)
{
    // Moved, not copied: a file handed over with its bytes may be a manifest of 70 MB, and this runs on
    // the UI thread.
    auto firstFile = [](std::optional<FilePickerResult>& picked) -> std::optional<PlatformFile> {
        // No result and a result without files both count as no file; of several files only the
        // first is used.
        if (!picked || picked->files.empty())
            return std::nullopt;
        return std::move(picked->files.front());
    };
    // A prepared result opens no dialog, and next runs before this function returns.
    if (prepared) {
        next(firstFile(prepared));
        return;
    }
    // The continuation takes the future rather than its value, because Qt would skip a value
    // continuation when the dialog throws, and failed would then not run.
    host.pickFile(options).then(
        life.context(), life([&host, next, failed, firstFile](QFuture<std::optional<FilePickerResult>> picked) {
            std::optional<FilePickerResult> result;
            try {
                result = picked.result();
            } catch (...) {
                const std::string message = ImportSheetText::pickFailureText(std::current_exception());
                // A screen that throws a std::exception while reporting must not keep failed from
                // running, or the import would not end.
                try {
                    host.closeLoader();
                    host.showToast(message);
                } catch (const std::exception& e) {
                    qWarning() << "An import could not report:" << e.what();
                }
                failed();
                return;
            }
            // This stands outside the try block, so an exception from next is not reported as a
            // failed pick.
            next(firstFile(result));
        }));
}

void pickSheetFile(const Lifetime& life, ImportScreenHost& host, std::optional<FilePickerResult> prepared,
    const FilePicker::Options& options, std::function<void()> cancelled, std::function<void(PlatformFile)> next,
    std::function<void(ImportOutcome)> finish)
{
    pickImportFile(
        life, host, std::move(prepared), options,
        [&host, cancelled, next, finish](std::optional<PlatformFile> file) {
            // The screen is checked first, so one that is gone ends with Stopped even when the
            // dialog was cancelled. The cancelled callback has to end the import itself, as finish
            // is not called on that branch.
            if (!host.isShown())
                finish(ImportOutcome::Stopped);
            else if (!file)
                cancelled();
            else
                next(std::move(*file));
        },
        [finish] { finish(ImportOutcome::PickFailed); });
}

std::string emptyImportFileText(const std::string& fileName)
{
    return "The file \"" + fileName + "\" is empty: there is nothing in it to import";
}

EmptyImportFile::EmptyImportFile(const std::string& fileName)
    : std::runtime_error(emptyImportFileText(fileName))
{
}

bool pickedFileIsEmpty(const PlatformFile& file)
{
    // Bytes handed over decide alone; the path is looked at only without them.
    if (file.bytes)
        return file.bytes->empty();
    const QFileInfo info(QString::fromStdString(file.path));
    // A missing path or a folder fails isFile and so is not reported as empty.
    return info.isFile() && info.size() == 0;
}

std::string readPickedBytes(PlatformFile& file)
{
    if (file.bytes) {
        std::string bytes(file.bytes->begin(), file.bytes->end());
        // The optional stays set but now holds nothing, so a second call returns an empty string
        // instead of reading the path. Ask pickedFileIsEmpty before this call, since afterwards it
        // would answer true.
        file.bytes.emplace();
        return bytes;
    }
    return readImportFile(file.path, "Cannot read " + file.name + ": ");
}

void logRefusedFile(const char* importName, const std::string& reason)
{
    qInfo() << "The" << importName << "was refused:" << reason.c_str();
}

void failImport(ImportScreenHost& host, const char* importName, const std::string& message, ImportOutcome outcome,
    const std::function<void(ImportOutcome)>& finish)
{
    try {
        host.closeLoader();
        host.showToast(message);
    } catch (const std::exception& e) {
        qWarning() << "The" << importName << "import could not report:" << e.what();
    }
    // Runs after a std::exception from the screen too, so the import's future still completes.
    finish(outcome);
}

void recordStowageFile(BaplieScreenHost& host, const std::string& fileName)
{
    host.setImportedFileName(fileName);
    storeStowageFileRecord(stowageFileRecord(fileName));
}

StowageFileRecord stowageFileRecord(const std::string& fileName)
{
    // The date is kept as eight digits, year first, so that it sorts as text.
    return { fileName, DatePattern("yyyyMMdd").format(Clock::instance().now()) };
}

void storeStowageFileRecord(const StowageFileRecord& record)
{
    PreferencesStore::instance().setString(PreferenceKeys::ediFileName, record.fileName);
    PreferencesStore::instance().setString(PreferenceKeys::ediFileImportedDate, record.importedDate);
}
