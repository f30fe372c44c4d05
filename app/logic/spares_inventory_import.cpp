/*
 * Takes a spares inventory from a picked xlsx, xlsm or csv file into the store's inventory table.
 * Control runs through a chain of callbacks: the pick, the reading on a background task, then the
 * replacement of the table, with the last two continued on this object. `finish` travels along the
 * chain and completes the returned future with the outcome of the step that ended it. The host
 * owns the loader and the messages, so a path that stops with an error goes through `fail`.
 */
#include "logic/spares_inventory_import.h"
#include "common/sql_helper_voyage.h"
#include "logic/baplie_error_text.h"
#include "logic/import_sheet_text.h"
#include "logic/spares_inventory_rows.h"
#include "platform/csv_reader.h"
#include "platform/workbook_reader.h"
#include "platform_base/background_task.h"

#include <QDebug>

namespace {

const char* const pleaseSelectValidFile = "Please select valid file";

using ReadResult = PickedSheetRows<std::vector<InventoryPartExcelDataModel>>;

} // namespace

SparesInventoryImport::SparesInventoryImport(ImportScreenHost& host, QObject* parent)
    : QObject(parent)
    , host_(host)
{
}

void SparesInventoryImport::resetStateForInventoryExcel()
{
    host_.showLoader(false);
    // Dropping the earlier pick here means that a cancelled pick leaves no file behind from the
    // previous run.
    picked_.reset();
}

QFuture<ImportOutcome> SparesInventoryImport::pickInventoryExcelFileFromGallery(
    std::optional<FilePickerResult> prepared)
{
    auto [future, finish] = newImportOutcome();
    if (!host_.isShown()) {
        finish(ImportOutcome::Stopped);
        return future;
    }
    resetStateForInventoryExcel();
    pickImportFile(
        this, host_, std::move(prepared), { "Select spares inventory", { "xlsx", "xlsm", "csv" }, false },
        [this, finish](std::optional<PlatformFile> file) {
            // The user may keep the picker open for long, so the screen can be gone by the time it
            // answers.
            if (!host_.isShown()) {
                finish(ImportOutcome::Stopped);
                return;
            }
            if (!file) {
                fail(pleaseSelectValidFile, ImportOutcome::Cancelled, finish);
                return;
            }
            // The pick is remembered before its type is checked, so a file refused for its type is
            // kept here too.
            picked_ = file;
            const std::string type = ImportSheetText::fileType(file->name);
            if (type != "xlsx" && type != "xlsm" && type != "csv") {
                fail(pleaseSelectValidFile, ImportOutcome::WrongType, finish);
                return;
            }
            readFile(*file, type == "csv", finish);
        },
        [finish] { finish(ImportOutcome::PickFailed); });
    return future;
}

void SparesInventoryImport::readFile(const PlatformFile& file, bool csv, const Finish& finish)
{
    // The file and the csv flag are captured by value and `this` is not, so the worker never
    // touches the screen's object.
    runInBackground([file, csv] {
        return readPickedSheetRows<std::vector<InventoryPartExcelDataModel>>(
            file, csv, [](const auto& sheet) { return SparesInventoryRows::fromSheet(sheet); },
            [](const auto& lines) { return SparesInventoryRows::fromCsv(lines); });
    }).then(this, [this, finish](QFuture<ReadResult> done) {
        ReadResult read;
        try {
            // The continuation takes the future and not its value, so it also runs after a
            // failure; `result()` then throws the worker's exception again here.
            read = done.result();
        } catch (...) {
            qInfo() << "The spares inventory was refused:" << baplieErrorText(std::current_exception()).c_str();
            fail(pleaseSelectValidFile, ImportOutcome::Unreadable, finish);
            return;
        }
        if (!host_.isShown()) {
            finish(ImportOutcome::Stopped);
            return;
        }
        if (read.empty) {
            host_.closeLoader();
            finish(ImportOutcome::EmptyFile);
            return;
        }
        // A file with content but no usable part stops here, as storing zero rows would replace
        // the inventory with an empty one.
        if (read.rows.empty()) {
            fail(pleaseSelectValidFile, ImportOutcome::NothingToImport, finish);
            return;
        }
        SqlHelperVoyage::replaceInventoryPartExcelFileDataTable(read.rows).then(
            this, [this, finish](QFuture<std::vector<int64_t>> stored) {
                try {
                    // The future is already finished; the call only brings a store failure back as
                    // an exception, and the row numbers are not needed.
                    stored.waitForFinished();
                } catch (...) {
                    fail("The spares inventory could not be stored: " + baplieErrorText(std::current_exception()),
                        ImportOutcome::StoreFailed, finish);
                    return;
                }
                host_.closeLoader();
                host_.redraw();
                host_.showToast("Imported reefer spare Inventory successfully");
                finish(ImportOutcome::Imported);
            });
    });
}

void SparesInventoryImport::fail(const std::string& message, ImportOutcome outcome, const Finish& finish)
{
    failImport(host_, "spares", message, outcome, finish);
}
