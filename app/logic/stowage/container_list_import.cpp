#include "logic/stowage/container_list_import.h"
#include "common/store/baplie_store.h"
#include "common/store/sql_helper_voyage.h"
#include "logic/stowage/baplie/baplie_error_text.h"
#include "logic/stowage/container_list_rows.h"
#include "logic/stowage/import_sheet_text.h"
#include "platform/core/clock.h"
#include "platform/core/date_patterns.h"
#include "platform/settings/preferences_store.h"
#include "platform/workbooks/workbook_reader.h"
#include "platform_base/background_task.h"

#include <QDebug>

namespace {

const char* const pleaseSelectValidFile = "Please select valid file";
const char* const importName = "container list";

} // namespace

ContainerListImport::ContainerListImport(ImportScreenHost& host, QObject* parent)
    : QObject(parent)
    , host_(host)
{
}

QFuture<ImportOutcome> ContainerListImport::pickContainerExcelFileFromGallery()
{
    auto [future, finish] = newImportOutcome();
    if (!host_.isShown()) {
        finish(ImportOutcome::Stopped);
        return future;
    }
    host_.showLoader(false);
    pickSheetFile(
        this, host_, std::nullopt, { "Select container list", { "xlsx", "xlsm" }, false },
        [this, finish] {
            host_.closeLoader();
            finish(ImportOutcome::Cancelled);
        },
        [this, finish](const PlatformFile& file) {
            handlePickedFile(file).then(this, [finish](ImportOutcome outcome) { finish(outcome); });
        },
        finish);
    return future;
}

QFuture<ImportOutcome> ContainerListImport::handlePickedFile(const PlatformFile& file)
{
    auto [future, finish] = newImportOutcome();
    const std::string type = ImportSheetText::fileType(file.name);
    if (type != "xlsx" && type != "xlsm") {
        fail(pleaseSelectValidFile, ImportOutcome::WrongType, finish);
        return future;
    }
    host_.showLoader(false);
    readFile(file, finish);
    return future;
}

void ContainerListImport::readFile(const PlatformFile& file, const Finish& finish)
{
    readSheetRows<ContainerListRows>(
        this, host_,
        [file] {
            return readPickedWorkbookRows<ContainerListRows>(
                file, [](const auto& sheet) { return ContainerListRows::read(sheet); });
        },
        [this, finish](const std::string& error) { fail(error, ImportOutcome::Unreadable, finish); },
        [this, finish, name = file.name](ContainerListRows rows) {
            if (rows.records.empty()) {
                // A sheet narrower than ten columns holds only short rows: say so rather than "nothing found".
                fail(rows.shortRows > 0 ? shortRowText : pleaseSelectValidFile, ImportOutcome::NothingToImport, finish);
                return;
            }
            store(std::move(rows.records), name, finish);
        },
        finish);
}

void ContainerListImport::store(std::vector<DataInfo> records, const std::string& fileName, const Finish& finish)
{
    SqlHelperVoyage::runInTransaction([records = std::move(records)](SQLite::Database& database) {
        BaplieStore::appendContainers(database, records);
    }).then(this, [this, fileName, finish](QFuture<void> committed) {
        if (!importCommitted(committed, host_, importName, finish))
            return;
        host_.setImportedFileName(fileName);
        PreferencesStore::instance().setString("EDIFileName", fileName);
        PreferencesStore::instance().setString(
            "EDIFileImportedDate", DatePattern("yyyyMMdd").format(Clock::instance().now()));
        SqlHelperVoyage::getBaplieContainerTable().then(this, [this, finish](QFuture<std::vector<DataInfo>> stored) {
            std::vector<DataInfo> rows;
            try {
                rows = stored.result();
            } catch (...) {
                fail(baplieErrorText(std::current_exception()), ImportOutcome::StoreFailed, finish);
                return;
            }
            if (!host_.isShown()) {
                finish(ImportOutcome::Stopped);
                return;
            }
            host_.setContainerList(std::move(rows));
            host_.bayCalculationLogic(true);
            finish(ImportOutcome::Imported);
        });
    });
}

void ContainerListImport::fail(const std::string& message, ImportOutcome outcome, const Finish& finish)
{
    failImport(host_, importName, message, outcome, finish);
}
