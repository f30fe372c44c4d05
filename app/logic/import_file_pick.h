#pragma once

#include "logic/import_screen_host.h"
#include "platform/csv_reader.h"
#include "platform/file_picker.h"
#include "platform/workbook_reader.h"

#include <QFuture>
#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// How an import of the home screen ended.
enum class ImportOutcome {
    Stopped, // the home screen left
    Cancelled,
    PickFailed,
    WrongType,
    EmptyFile, // nothing in it: the overlay goes without a message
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
void pickImportFile(QObject* context, ImportScreenHost& host, std::optional<FilePickerResult> prepared,
    const FilePicker::Options& options, std::function<void(std::optional<PlatformFile>)> next,
    std::function<void()> failed);

// The picked file's bytes, read whole (those the picker handed over, else from its path). Errors: a
// runtime_error naming what went wrong.
std::string readPickedBytes(const PlatformFile& file);

// Far above any manifest or stowage list (100,000 rows are under 20 MB).
constexpr std::uintmax_t maximumImportFileSize = 64u * 1024 * 1024;

// Ends an import that failed: the overlay goes and `message` is shown, then `finish(outcome)`.
// `importName` names the import in the diagnostic line written when the screen cannot report.
void failImport(ImportScreenHost& host, const char* importName, const std::string& message, ImportOutcome outcome,
    const std::function<void(ImportOutcome)>& finish);

// What a picked workbook or CSV file held: `empty` for a file without content.
template <class Rows> struct PickedSheetRows {
    bool empty = false;
    Rows rows;
};

// Reads the picked file whole and makes rows of its lines (CSV) or of its last sheet (a workbook).
// Runs on a worker thread; an unreadable file throws.
template <class Rows, class FromSheet, class FromCsv>
PickedSheetRows<Rows> readPickedSheetRows(const PlatformFile& file, bool csv, FromSheet fromSheet, FromCsv fromCsv)
{
    PickedSheetRows<Rows> result;
    std::string bytes = readPickedBytes(file);
    if (csv) {
        const std::vector<CsvReader::Line> lines = CsvReader::parse(bytes);
        result.empty = lines.empty();
        result.rows = fromCsv(lines);
    } else {
        result.empty = bytes.empty();
        if (!result.empty)
            result.rows = fromSheet(WorkbookReader::fromBytes(std::move(bytes)).lastSheet());
    }
    return result;
}
