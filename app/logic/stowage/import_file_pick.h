#pragma once

#include "common/store/store_work.h"
#include "logic/stowage/baplie/baplie_error_text.h"
#include "logic/stowage/import_screen_host.h"
#include "logic/stowage/import_sheet_text.h"
#include "platform/core/lifetime.h"
#include "platform/services/file_picker.h"
#include "platform/workbooks/csv_reader.h"
#include "platform/workbooks/import_file_read.h"
#include "platform/workbooks/workbook_reader.h"
#include "platform_base/background_task.h"

#include <QDebug>
#include <QFuture>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// How an import of the home screen ended.
enum class ImportOutcome {
    Stopped, // the home screen left, or a file came after the quit began to save (nothing stored)
    Cancelled,
    PickFailed,
    WrongType,
    EmptyFile, // nothing in it: the overlay goes and emptyImportFileText is shown
    Unreadable,
    NothingToImport,
    StoreFailed, // the store refused; the tables are as they were
    Imported,
};

// An import's future and the one call that completes it.
std::pair<QFuture<ImportOutcome>, std::function<void(ImportOutcome)>> newImportOutcome();

// The first step the workbook imports share: the prepared file, or the open-file dialog's first file.
// `next` gets none when the dialog was cancelled; a failing dialog shows its toast, removes the overlay
// and ends the import with PickFailed through `failed`.
void pickImportFile(const Lifetime& life, ImportScreenHost& host, std::optional<FilePickerResult> prepared,
    const FilePicker::Options& options, std::function<void(std::optional<PlatformFile>)> next,
    std::function<void()> failed);

// The pick step of the three sheet imports, around pickImportFile: with the home screen gone the import
// ends with Stopped, without a file `cancelled` runs, else `next` takes the file; a failing dialog ends
// it with PickFailed.
void pickSheetFile(const Lifetime& life, ImportScreenHost& host, std::optional<FilePickerResult> prepared,
    const FilePicker::Options& options, std::function<void()> cancelled, std::function<void(PlatformFile)> next,
    std::function<void(ImportOutcome)> finish);

// The picked file's bytes, read whole (those the picker handed over, else from its path, within the
// import size limit). Bytes handed over are taken out of `file`, so that they are not held twice while
// they are read. Errors: a runtime_error naming what went wrong.
std::string readPickedBytes(PlatformFile& file);

// The log line of a picked file that an import's reader refused, with the reader's reason.
void logRefusedFile(const char* importName, const std::string& reason);

// What every import tells of a picked file without content.
std::string emptyImportFileText(const std::string& fileName);
// Thrown by an import's read step for a picked file without content; its text is emptyImportFileText.
class EmptyImportFile : public std::runtime_error {
public:
    explicit EmptyImportFile(const std::string& fileName);
};
// For the imports that read the picked file by its path: whether it holds nothing (the bytes handed
// over, else the file's size). A file that cannot be looked at is not taken for empty; its read says why.
bool pickedFileIsEmpty(const PlatformFile& file);

// Ends an import that failed: the overlay goes and `message` is shown, then `finish(outcome)`.
// `importName` names the import in the diagnostic line written when the screen cannot report.
void failImport(ImportScreenHost& host, const char* importName, const std::string& message, ImportOutcome outcome,
    const std::function<void(ImportOutcome)>& finish);

// What the two stowage imports record of the file they took: its name on the screen and under
// "EDIFileName", and today's date under "EDIFileImportedDate".
void recordStowageFile(BaplieScreenHost& host, const std::string& fileName);

// The settings half of it, taken apart for an import that has a worker job anyway: each setting is a
// whole-file write synced to disk, which on a busy disk keeps the window from answering for a long while.
// The record is made on the UI thread (it reads the clock); it may be stored from any thread.
struct StowageFileRecord {
    std::string fileName;
    std::string importedDate;
};
StowageFileRecord stowageFileRecord(const std::string& fileName);
void storeStowageFileRecord(const StowageFileRecord& record);

// From its picked file on, an import may store: a quit waits for it (StoreWork), and `finish` is made to
// let it go as the import ends; the import may let go earlier, once its last write is done. Once a quit
// saves, the import is dropped instead: the overlay goes, the officer is told why and it ends with
// `dropped`; the hold is null then. `work` names the import ("stowage import").
template <class Outcome>
std::shared_ptr<StoreWork::Hold> holdStoreWork(
    BaplieScreenHost& host, const std::string& work, std::function<void(Outcome)>& finish, Outcome dropped)
{
    std::shared_ptr<StoreWork::Hold> hold = host.beginStoreWork(work);
    if (!hold) {
        try {
            host.closeLoader();
            host.showToast(StoreWork::droppedText(work));
        } catch (const std::exception& e) {
            qWarning() << "The" << work.c_str() << "could not report:" << e.what();
        }
        finish(dropped);
        return nullptr;
    }
    finish = [hold, done = std::move(finish)](Outcome outcome) {
        hold->release();
        done(outcome);
    };
    return hold;
}

// The end of an import's store job: true when it committed; else the import ends with StoreFailed and
// "The <importName> could not be stored: " followed by the store's message.
template <class Result>
bool importCommitted(QFuture<Result>& stored, ImportScreenHost& host, const char* importName,
    const std::function<void(ImportOutcome)>& finish)
{
    try {
        stored.waitForFinished();
        return true;
    } catch (...) {
        failImport(host, importName,
            std::string("The ") + importName + " could not be stored: " + baplieErrorText(std::current_exception()),
            ImportOutcome::StoreFailed, finish);
        return false;
    }
}

// What a picked workbook or CSV file held: `empty` for a file without content.
template <class Rows> struct PickedSheetRows {
    bool empty = false;
    std::string fileName;
    Rows rows;
};

// Reads the picked workbook and makes rows of its last sheet. `fromSheet` takes the sheet, read whole,
// or the workbook's bytes (to make rows as the sheet is read). Runs on a worker thread; an unreadable
// file throws.
template <class Rows, class FromSheet>
PickedSheetRows<Rows> readPickedWorkbookRows(PlatformFile file, FromSheet fromSheet)
{
    PickedSheetRows<Rows> result;
    result.fileName = file.name;
    std::string bytes = readPickedBytes(file);
    result.empty = bytes.empty();
    if (result.empty)
        return result;
    if constexpr (std::is_invocable_v<FromSheet, const WorkbookSheet&>)
        result.rows = fromSheet(WorkbookReader::fromBytes(std::move(bytes)).lastSheet());
    else
        result.rows = fromSheet(std::move(bytes));
    return result;
}

// Reads the picked file whole and makes rows of its lines (CSV) or of its last sheet (a workbook).
// `fromCsv` takes the lines, or the bytes and the flag of a file without lines. Runs on a worker
// thread; an unreadable file throws.
template <class Rows, class FromSheet, class FromCsv>
PickedSheetRows<Rows> readPickedSheetRows(PlatformFile file, bool csv, FromSheet fromSheet, FromCsv fromCsv)
{
    if (!csv)
        return readPickedWorkbookRows<Rows>(std::move(file), fromSheet);
    PickedSheetRows<Rows> result;
    result.fileName = file.name;
    if constexpr (std::is_invocable_v<FromCsv, std::string_view, bool&>) {
        // Rows made line by line from the bytes: the lines of a large file are never all held.
        result.rows = fromCsv(std::string_view(readPickedBytes(file)), result.empty);
    } else {
        const std::vector<CsvReader::Line> lines = CsvReader::parse(readPickedBytes(file));
        result.empty = lines.empty();
        result.rows = fromCsv(lines);
    }
    return result;
}

// The read step of the three sheet imports: `read` runs on a worker thread; back on the window's thread,
// while `life` lasts, a failure ends the import through `unreadable` (given the failure's text), a home screen gone
// ends it with Stopped, a file without content ends it with emptyImportFileText and EmptyFile; else `next` takes the
// rows.
template <class Rows>
void readSheetRows(const Lifetime& life, ImportScreenHost& host, std::function<PickedSheetRows<Rows>()> read,
    std::function<void(const std::string&)> unreadable, std::function<void(Rows)> next,
    std::function<void(ImportOutcome)> finish)
{
    // The rows come back by pointer, not copied: a manifest's rows may be a million.
    using Picked = std::shared_ptr<PickedSheetRows<Rows>>;
    runInBackground([read = std::move(read)] {
        return std::make_shared<PickedSheetRows<Rows>>(read());
    }).then(life.context(), life([&host, unreadable, next, finish](QFuture<Picked> done) {
        PickedSheetRows<Rows> picked;
        try {
            picked = std::move(*done.result());
        } catch (...) {
            unreadable(baplieErrorText(std::current_exception()));
            return;
        }
        if (!host.isShown()) {
            finish(ImportOutcome::Stopped);
            return;
        }
        if (picked.empty) {
            failImport(host, "sheet", emptyImportFileText(picked.fileName), ImportOutcome::EmptyFile, finish);
            return;
        }
        next(std::move(picked.rows));
    }));
}

// The read step of the imports that take a workbook or a CSV file: a file of another type ends the
// import with wrongFileTypeText (WrongType), an unreadable one is logged and ends it so too,
// with the reader's reason below (Unreadable); else rows of its lines (CSV) or of its last sheet go on
// as readSheetRows says.
template <class Rows, class FromSheet, class FromCsv>
void readSheetOrCsvFile(const Lifetime& life, ImportScreenHost& host, const char* importName, PlatformFile file,
    FromSheet fromSheet, FromCsv fromCsv, std::function<void(Rows)> next, std::function<void(ImportOutcome)> finish)
{
    const std::optional<bool> csv = ImportSheetText::sheetFileIsCsv(file.name);
    if (!csv) {
        failImport(host, importName, wrongFileTypeText(file.name), ImportOutcome::WrongType, finish);
        return;
    }
    // The file moves to the worker: bytes handed over with it are not copied on the UI thread.
    readSheetRows<Rows>(
        life, host,
        [file = std::move(file), csv = *csv, fromSheet, fromCsv]() mutable {
            return readPickedSheetRows<Rows>(std::move(file), csv, fromSheet, fromCsv);
        },
        [&host, importName, finish](const std::string& error) {
            logRefusedFile(importName, error);
            failImport(host, importName, pleaseSelectValidFile(error), ImportOutcome::Unreadable, finish);
        },
        std::move(next), finish);
}
