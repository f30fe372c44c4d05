/*
 * Brings a container list from an Excel workbook into the stored voyage and onto the screen. The
 * work runs as a chain of asynchronous steps: pick the file, check its type, take a hold on the
 * store, read the rows, write them in one transaction, then read the whole table back for the
 * screen. Each step passes on a finish callback, through which the caller's future learns how the
 * import ended. The hold travels with the callbacks until the write is committed and the screen
 * has dropped the replaced voyage.
 */
#include "logic/stowage/container_list_import.h"
#include "common/store/baplie_store.h"
#include "common/store/sql_helper_voyage.h"
#include "common/store/store_work.h"
#include "logic/stowage/baplie/baplie_error_text.h"
#include "logic/stowage/container_list_rows.h"
#include "logic/stowage/import_sheet_text.h"
#include "models/data_info.h"
#include "platform/workbooks/workbook_reader.h"
#include "platform_base/background_task.h"

#include <QDebug>

ContainerListImport::ContainerListImport(ImportScreenHost& host, QObject* parent)
    : QObject(parent)
    , host_(host)
{
}

QFuture<ImportOutcome> ContainerListImport::pickContainerExcelFileFromGallery(
    std::optional<VoyageReplacement> replacing)
{
    // Named apart: clang before 16 cannot capture a structured binding, and the fuzz build uses clang.
    auto outcome = newImportOutcome();
    QFuture<ImportOutcome>& future = outcome.first;
    const auto& finish = outcome.second;
    if (!host_.isShown()) {
        finish(ImportOutcome::Stopped);
        return future;
    }
    host_.showLoader(false);
    pickSheetFile(
        life_, host_, std::nullopt, { "Select container list", { "xlsx", "xlsm" }, false },
        [this, finish] {
            // The loader went up before the picker opened, so a cancelled choice has to take it
            // down.
            host_.closeLoader();
            finish(ImportOutcome::Cancelled);
        },
        [this, replacing, finish](const PlatformFile& file) {
            // handlePickedFile makes a future of its own; its outcome is passed on to the one
            // already returned to the caller.
            handlePickedFile(file, replacing).then(life_.context(), life_([finish](ImportOutcome outcome) {
                finish(outcome);
            }));
        },
        finish);
    return future;
}

QFuture<ImportOutcome> ContainerListImport::handlePickedFile(
    const PlatformFile& file, std::optional<VoyageReplacement> replacing)
{
    // Named apart: clang before 16 cannot capture a structured binding, and the fuzz build uses clang.
    auto outcome = newImportOutcome();
    QFuture<ImportOutcome>& future = outcome.first;
    const auto& done = outcome.second;
    const std::string type = ImportSheetText::fileType(file.name);
    // Checked before the hold is taken, so a file of the wrong type is refused without involving
    // the store.
    if (type != "xlsx" && type != "xlsm") {
        fail(wrongFileTypeText(file.name), ImportOutcome::WrongType, done);
        return future;
    }
    // The steps after this use this copy, as handed through holdStoreWork, and not `done`.
    Finish finish = done;
    const std::shared_ptr<StoreWork::Hold> hold
        = holdStoreWork(host_, std::string(importName) + " import", finish, ImportOutcome::Stopped);
    // Nothing has been read or written yet. holdStoreWork has finish and the outcome Stopped for
    // this case, so it is not called again here.
    if (!hold)
        return future;
    host_.showLoader(false);
    readFile(file, replacing, hold, finish);
    return future;
}

void ContainerListImport::readFile(const PlatformFile& file, std::optional<VoyageReplacement> replacing,
    std::shared_ptr<StoreWork::Hold> hold, const Finish& finish)
{
    readSheetRows<ContainerListRows>(
        life_, host_,
        [file] {
            // Works on a copy of the file and touches neither this object nor the host.
            return readPickedWorkbookRows<ContainerListRows>(
                file, [](const auto& sheet) { return ContainerListRows::read(sheet); });
        },
        [this, finish](const std::string& error) {
            logRefusedFile(importName, error);
            // Capturing the hold keeps it alive while the workbook is read; it then moves on to
            // store().
            fail(error, ImportOutcome::Unreadable, finish);
        },
        [this, finish, replacing, hold, name = file.name](ContainerListRows rows) {
            // Refused before any write: a replacing import would otherwise clear the old voyage
            // and put nothing in its place.
            if (rows.records.empty()) {
                // A sheet narrower than ten columns holds only short rows: say so rather than "nothing found";
                // rows left out for their positions say why below the refusal.
                fail(rows.shortRows > 0 ? shortRowText
                                        : pleaseSelectValidFile(rowsLeftOutText(rows.rowsWithoutPosition)),
                    ImportOutcome::NothingToImport, finish);
                return;
            }
            // One usable record is enough to import. The counts of rows left out go along, to be
            // shown once the list is on screen.
            store(std::move(rows.records), rows.rowsWithoutPosition, name, replacing, hold, finish);
        },
        finish);
}

std::string ContainerListImport::rowsLeftOutText(const ContainerListRows::LeftOut& rows)
{
    const std::pair<int, const char*> reasons[] = {
        { rows.noPosition, "no stowage position in column I" },
        { rows.notSixDigits, "the stowage position in column I is not six digits" },
        { rows.tierBetweenHoldAndDeck,
            "the tier in column I (the last two digits) is from 30 to 69, neither in the hold nor on deck" },
    };
    // One line for each reason with a count: 1 without a position and 3 with a bad tier give "1
    // row was left out: ..." and, below it, "3 rows were left out: ...". With all counts at zero
    // the text is empty.
    std::string text;
    for (const auto& [count, reason] : reasons) {
        if (count == 0)
            continue;
        if (!text.empty())
            text += "\n";
        text += std::to_string(count) + (count == 1 ? " row was" : " rows were") + " left out: " + reason;
    }
    return text;
}

void ContainerListImport::store(std::vector<DataInfo> records, ContainerListRows::LeftOut rowsLeftOut,
    const std::string& fileName, std::optional<VoyageReplacement> replacing, std::shared_ptr<StoreWork::Hold> hold,
    const Finish& finish)
{
    // Asked here and captured as a value, so the transaction does not need the host.
    const bool dropOrphans = host_.dropsOrphanedReadings();
    SqlHelperVoyage::runInTransaction([records = std::move(records), replacing, dropOrphans](
                                          SQLite::Database& database) {
        // Clearing comes first, or it would remove the new containers too; orphaned readings go
        // last, when the new containers are in. All of it shares one transaction, so a failed
        // append does not cost the user the old voyage.
        if (replacing)
            BaplieStore::clearVoyage(database, replacing->keepReadings);
        BaplieStore::appendContainers(database, records);
        if (dropOrphans)
            BaplieStore::dropOrphanedReadings(database);
    }).then(life_.context(), life_([this, rowsLeftOut, fileName, replacing, hold, finish](QFuture<void> committed) {
        // Without a commit the old voyage is still stored, so the screen must not forget it and
        // the file must not be recorded.
        if (!importCommitted(committed, host_, importName, finish))
            return;
        if (replacing)
            host_.forgetReplacedVoyage();
        recordStowageFile(host_, fileName);
        // The store has the import's last write and the screen has let the old voyage go: a waiting
        // quit may write its file now.
        hold->release();
        // The table is read back because, unless a voyage was replaced, it also holds the
        // containers stored earlier, not just these records.
        SqlHelperVoyage::getBaplieContainerTable().then(
            life_.context(), life_([this, rowsLeftOut, finish](QFuture<std::shared_ptr<std::vector<DataInfo>>> stored) {
                std::vector<DataInfo> rows;
                try {
                    rows = std::move(*stored.result());
                } catch (...) {
                    // result() rethrows an error of the read. The import is already committed by
                    // now, so StoreFailed here does not mean that the rows were undone.
                    fail(baplieErrorText(std::current_exception()), ImportOutcome::StoreFailed, finish);
                    return;
                }
                if (!host_.isShown()) {
                    // The containers are stored all the same; only the update of the screen is
                    // skipped.
                    finish(ImportOutcome::Stopped);
                    return;
                }
                host_.setContainerList(std::move(rows));
                host_.bayCalculationLogic(true);
                // A dropped row is a container missing from the plan: the user must hear of it.
                if (rowsLeftOut.total() > 0)
                    host_.showToast(rowsLeftOutText(rowsLeftOut));
                finish(ImportOutcome::Imported);
            }));
    }));
}

void ContainerListImport::fail(const std::string& message, ImportOutcome outcome, const Finish& finish)
{
    // The way out for refusals and errors met in this class. finish is handed on with the outcome,
    // so a caller returns afterwards and does not call it again.
    failImport(host_, importName, message, outcome, finish);
}

#include "moc_container_list_import.cpp"
