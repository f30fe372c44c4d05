/*
 * Runs one spares inventory import from file choice to stored stock.
 * pickInventoryExcelFileFromGallery hands the picked file to a reader, which turns it into lines
 * through SparesInventoryRows, and store then replaces the stock table with them. The finish
 * callback travels through every step and reports the outcome to the returned future. Callbacks
 * that use this object are bound to life_.
 */
#include "logic/alarms_spares/spares_inventory_import.h"
#include "common/store/sql_helper_voyage.h"
#include "logic/alarms_spares/spares_inventory_rows.h"
#include "logic/stowage/baplie/baplie_error_text.h"
#include "logic/stowage/import_sheet_text.h"

#include <QDebug>

SparesInventoryImport::SparesInventoryImport(ImportScreenHost& host, QObject* parent)
    : QObject(parent)
    , host_(host)
{
}

void SparesInventoryImport::resetStateForInventoryExcel()
{
    host_.showLoader(false);
    picked_.reset();
}

QFuture<ImportOutcome> SparesInventoryImport::pickInventoryExcelFileFromGallery(
    std::optional<FilePickerResult> prepared)
{
    // Named apart: clang before 16 cannot capture a structured binding, and the fuzz build uses clang.
    auto outcome = newImportOutcome();
    // Only a reference into `outcome`, so the returns below copy the future out; `finish` is
    // captured by value because the callbacks can run after this method has returned.
    QFuture<ImportOutcome>& future = outcome.first;
    const auto& finish = outcome.second;
    // Checked before the reset, so a call on a hidden screen leaves the loader and the earlier
    // pick as they were.
    if (!host_.isShown()) {
        finish(ImportOutcome::Stopped);
        return future;
    }
    resetStateForInventoryExcel();
    pickSheetFile(
        life_, host_, std::move(prepared), { "Select spares inventory", { "xlsx", "xlsm", "csv" }, false },
        [this, finish] { fail(pleaseSelectValidFileText, ImportOutcome::Cancelled, finish); },
        [this, done = finish](PlatformFile file) {
            // A capture is const in this lambda, so holdStoreWork gets a local copy, and the later
            // steps carry on with that same copy.
            Finish finish = done;
            if (!holdStoreWork(host_, std::string(importName) + " import", finish, ImportOutcome::Stopped))
                return;
            // Must come before the read, which moves `file` away.
            picked_ = file;
            readSheetOrCsvFile<std::vector<InventoryPartExcelDataModel>>(
                life_, host_, importName, std::move(file),
                [](const auto& sheet) { return SparesInventoryRows::fromSheet(sheet); },
                [](const auto& lines) { return SparesInventoryRows::fromCsv(lines); },
                [this, finish](std::vector<InventoryPartExcelDataModel> lines) { store(std::move(lines), finish); },
                finish);
        },
        finish);
    return future;
}

void SparesInventoryImport::store(std::vector<InventoryPartExcelDataModel> lines, const Finish& finish)
{
    // Refused before the store is touched: replacing with an empty list would leave no stock.
    if (lines.empty()) {
        fail(pleaseSelectValidFileText, ImportOutcome::NothingToImport, finish);
        return;
    }
    // The continuation takes the future itself rather than its value, so it also runs when the
    // store job threw, and importCommitted can inspect the failure.
    SqlHelperVoyage::replaceInventoryPartExcelFileDataTable(std::move(lines))
        .then(life_.context(), life_([this, finish](QFuture<std::vector<int64_t>> stored) {
            if (!importCommitted(stored, host_, importName, finish))
                return;
            host_.closeLoader();
            host_.showToast("Imported reefer spare Inventory successfully");
            finish(ImportOutcome::Imported);
        }));
}

void SparesInventoryImport::fail(const std::string& message, ImportOutcome outcome, const Finish& finish)
{
    failImport(host_, importName, message, outcome, finish);
}

#include "moc_spares_inventory_import.cpp"
