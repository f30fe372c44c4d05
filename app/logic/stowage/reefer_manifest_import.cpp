/*
 * Carries a reefer manifest from the file dialog to the match dialog: pick, read, store in one
 * transaction, prepare on a worker, then match against the plan. Each step starts the next through
 * a continuation bound to the object's lifetime, and the outcome travels along as a callback that
 * completes the caller's future. The screen is checked again after the long waits, since it may
 * have been left meanwhile. The export of the differences is a separate chain that reads only the
 * list it is given.
 */
#include "logic/stowage/reefer_manifest_import.h"
#include "common/helpers/common_data.h"
#include "common/store/manifest_store.h"
#include "common/store/sql_helper_voyage.h"
#include "logic/stowage/baplie/baplie_error_text.h"
#include "logic/stowage/import_sheet_text.h"
#include "logic/stowage/manifest_differences_workbook.h"
#include "logic/stowage/reefer_manifest_rows.h"
#include "platform/core/clock.h"
#include "platform/settings/keys/import_keys.h"
#include "platform/settings/preferences_store.h"
#include "platform/workbooks/csv_reader.h"
#include "platform/workbooks/workbook_reader.h"
#include "platform_base/background_task.h"

#include <QDebug>
#include <QPromise>
#include <algorithm>

ReeferManifestImport::ReeferManifestImport(ImportScreenHost& host, QObject* parent)
    : QObject(parent)
    , host_(host)
{
}

QFuture<ImportOutcome> ReeferManifestImport::pickExcelFileFromGallery(std::optional<FilePickerResult> prepared)
{
    // Named apart: clang before 16 cannot capture a structured binding, and the fuzz build uses clang.
    auto outcome = newImportOutcome();
    QFuture<ImportOutcome>& future = outcome.first;
    const auto& finish = outcome.second;
    // Checked before anything on the host is touched, so a hidden screen gets neither a loader nor
    // cleared counters.
    if (!host_.isShown()) {
        finish(ImportOutcome::Stopped);
        return future;
    }
    // Clears the result of an earlier import, which would otherwise still stand if this one is
    // cancelled or fails.
    host_.setManifestMatch(0, 0, {});
    // The loader is already up while the dialog is open, so the cancel path below has to close it.
    host_.showLoader(false);
    pickSheetFile(
        life_, host_, std::move(prepared), { "Select reefer manifest", { "xlsx", "xlsm", "csv" }, false },
        [this, finish] {
            host_.closeLoader();
            finish(ImportOutcome::Cancelled);
        },
        [this, done = finish](PlatformFile file) {
            // A captured value is const in this lambda, so holdStoreWork is given a local copy.
            // The later steps must use this copy, as it stands after the call, and not the
            // captured one.
            Finish finish = done;
            if (!holdStoreWork(host_, std::string(importName) + " import", finish, ImportOutcome::Stopped))
                return;
            // Copied now because the file is moved away in the next call, while the name is needed
            // once the rows are read.
            const std::string name = file.name;
            readSheetOrCsvFile<std::vector<ReeferManifestRow>>(
                life_, host_, importName, std::move(file),
                [](std::string bytes) { return ReeferManifestRows::fromWorkbookBytes(std::move(bytes)); },
                [](std::string_view bytes, bool& noLines) { return ReeferManifestRows::fromCsvBytes(bytes, noLines); },
                [this, finish, name](std::vector<ReeferManifestRow> rows) {
                    // The store step has a future of its own; its outcome is passed on to the one
                    // the caller of the pick is waiting for.
                    exportExcelFileAndStoreIntoDatabase(std::move(rows), name)
                        .then(life_.context(), life_([finish](ImportOutcome outcome) { finish(outcome); }));
                },
                finish);
        },
        finish);
    return future;
}

QFuture<ImportOutcome> ReeferManifestImport::exportExcelFileAndStoreIntoDatabase(
    std::vector<ReeferManifestRow> rows, const std::string& fileName)
{
    // Named apart: clang before 16 cannot capture a structured binding, and the fuzz build uses clang.
    auto outcome = newImportOutcome();
    QFuture<ImportOutcome>& future = outcome.first;
    const auto& finish = outcome.second;
    // Repeated here because this method can also be called directly, without the file dialog.
    host_.setManifestMatch(0, 0, {});
    if (rows.empty()) {
        fail(pleaseSelectValidFile(noRowsText), ImportOutcome::NothingToImport, finish);
        return future;
    }
    // Shared so that the transaction and the preparation after it use the same rows without
    // copying them.
    auto shared = std::make_shared<std::vector<ReeferManifestRow>>(std::move(rows));
    SqlHelperVoyage::runInTransaction([shared](SQLite::Database& database) {
        ManifestStore::upsertRows(database, *shared);
    }).then(life_.context(), life_([this, shared, fileName, finish](QFuture<void> committed) mutable {
        // A failed commit ends here, so neither the file name nor the outline list changes for
        // rows that were not stored.
        if (!importCommitted(committed, host_, importName, finish))
            return;
        if (!host_.isShown()) {
            finish(ImportOutcome::Stopped);
            return;
        }
        // The rows are stored; what the matching needs of them (the rows of the plan's numbers, the
        // outline list with the new numbers merged in) is made off the UI thread, as a manifest may have
        // a million rows. It comes back by pointer: a future hands out copies of its result.
        using Prepared = std::shared_ptr<ManifestMatching::Prepared>;
        DistinctTextList outlined = host_.manifestNumbers();
        // The identity is taken from the very copy the worker merges into. When the merge comes
        // back, the host can tell by it whether its list has changed in the meantime.
        const void* outlinedBefore = outlined.identity();
        // The exchange gives this continuation's share of the rows to the worker, which lets go of
        // it after preparing, so that a large manifest is not held until the matching ends.
        runInBackground([rows = std::exchange(shared, {}), plan = host_.planRows(), outlined]() mutable {
            // The marks are the numbers unchanged, as reading the file has already removed their
            // blanks and hyphens. A null plan pointer makes prepare keep the rows of all numbers.
            auto prepared = std::make_shared<ManifestMatching::Prepared>(ManifestMatching::prepare(
                *rows, [](const std::string& number) { return number; }, plan.get(), std::move(outlined)));
            rows.reset();
            return prepared;
        }).then(life_.context(), life_([this, outlinedBefore, fileName, finish](QFuture<Prepared> done) {
            Prepared prepared;
            try {
                // result() throws again what the worker threw, which is why it is read inside the
                // try.
                prepared = done.result();
            } catch (...) {
                fail(baplieErrorText(std::current_exception()), ImportOutcome::Unreadable, finish);
                return;
            }
            match(*prepared, outlinedBefore, fileName, finish);
        }));
    }));
    return future;
}

void ReeferManifestImport::match(
    ManifestMatching::Prepared& prepared, const void* outlinedBefore, const std::string& fileName, const Finish& finish)
{
    // The screen may have been left while the worker ran. The rows stay stored, but the file name,
    // outline and counters are not updated.
    if (!host_.isShown()) {
        finish(ImportOutcome::Stopped);
        return;
    }
    std::vector<std::string> names = host_.manifestFileNames();
    // A file imported again under the same name is listed once; the preferences and the host are
    // given the same list.
    if (std::find(names.begin(), names.end(), fileName) == names.end()) {
        names.push_back(fileName);
        PreferencesStore::instance().setStringList(PreferenceKeys::excelFileName, names);
        host_.setManifestFileNames(names);
    }
    // Only the two outline lists are moved out; the lookup map and the count of invalid set points
    // are still needed below.
    host_.mergeManifestNumbers(outlinedBefore, std::move(prepared.merged), std::move(prepared.marks));
    ManifestMatching::Result result = ManifestMatching::walk(host_.bayGroups(), prepared.numbers);
    // The counters must be set before the dialog opens, because it shows them as they are at that
    // moment.
    host_.setManifestMatch(result.matchCount, prepared.invalidTempCount, std::move(result.differences));
    host_.closeLoader();
    host_.containerMatchWithReeferPopup();
    host_.showToast("Imported reefer file successfully");
    finish(ImportOutcome::Imported);
}

QFuture<std::optional<std::string>> ReeferManifestImport::exportDifferencesData(
    const std::vector<DataInfo>& differences)
{
    // Held by a shared pointer because a QPromise cannot be copied, while the callback below is
    // copied into several continuations.
    auto promise = std::make_shared<QPromise<std::optional<std::string>>>();
    promise->start();
    QFuture<std::optional<std::string>> future = promise->future();
    auto done = [promise](std::optional<std::string> path) {
        promise->addResult(std::move(path));
        promise->finish();
    };
    // The date and the milliseconds are two readings of the clock, the date first.
    const LocalDateTime date = DatePattern::toLocal(Clock::instance().now());
    const int64_t milliseconds
        = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::instance().now().time_since_epoch()).count();
    const std::string name = ManifestDifferencesWorkbook::fileName(date, milliseconds);
    // The list is copied into the worker, as the caller's reference may be gone before the
    // workbook is made.
    runInBackground([differences] { return ManifestDifferencesWorkbook::bytes(differences); })
        .then(life_.context(),
            life_([name](QFuture<std::vector<char>> bytes) { return CommonData::downLoadFile(bytes.result(), name); }))
        .unwrap()
        .then(life_.context(),
            life_(
                [this, done](QFuture<std::string> written) {
                    // Failures of both the workbook and the write arrive here; they become a toast
                    // and an empty path, not an exception for the caller.
                    try {
                        const std::string path = written.result();
                        host_.showDownloadFileLocationPopup(path);
                        done(path);
                    } catch (...) {
                        host_.showToast("The file could not be written: " + baplieErrorText(std::current_exception()));
                        done(std::nullopt);
                    }
                },
                [done] { done(std::nullopt); }))
        // The import went before the workbook was made.
        .onCanceled([done] { done(std::nullopt); });
    return future;
}

void ReeferManifestImport::fail(const std::string& message, ImportOutcome outcome, const Finish& finish)
{
    failImport(host_, importName, message, outcome, finish);
}

#include "moc_reefer_manifest_import.cpp"
