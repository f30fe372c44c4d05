#pragma once

#include "logic/import_screen_host.h"
#include "platform/file_picker.h"

#include <QFuture>
#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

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
