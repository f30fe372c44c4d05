#include "logic/reports/readings_exchange_import.h"

#include "common/store/reading_groups.h"
#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"
#include "logic/reports/readings_exchange_store.h"
#include "logic/reports/readings_exchange_workbook.h"
#include "logic/reports/store_wait_guard.h"
#include "platform_base/freed_memory.h"

namespace readings_exchange {

namespace {

struct StoredImport {
    std::vector<TempDataModel> present;
    std::vector<ReadingTableRow> stored;
};

// The new rows stored and every reading read back in the same job, so the list shown is the store as
// the import left it.
QFuture<std::shared_ptr<StoredImport>> storeAndReadBack(ReadingBlocks rows, std::optional<LoginUserDetail> sender)
{
    return SqlHelperVoyage::runInTransaction(
        [rows = std::move(rows), sender = std::move(sender)](SQLite::Database& database) mutable {
            auto result = std::make_shared<StoredImport>();
            // The imported rows go as they are stored, before every stored one is read: a large voyage's
            // rows twice over would be the import's peak.
            result->present = storeNewReadings(database, std::move(rows), sender);
            result->stored = voyage_store::readReadingTableRows(database);
            return result;
        });
}

} // namespace

std::shared_ptr<WorkbookImport> importWorkbook(std::string bytes)
{
    refuseOnStoreWorker("the readings import");
    ImportedReadings imported = readWorkbook(std::move(bytes));
    auto result = std::make_shared<WorkbookImport>();
    result->sender = imported.sender;
    if (imported.rows.empty()) {
        result->noRows = true;
        return result;
    }
    // The store's future holds a shared pointer: result() copies the pointer, not the rows.
    const std::shared_ptr<StoredImport> stored
        = storeAndReadBack(std::move(imported.rows), std::move(imported.sender)).result();
    result->present = std::move(stored->present);
    result->history = groupedHistory(std::move(stored->stored));
    // What the read and the store job let go of goes back to the system before the window takes the rows.
    returnFreedMemory();
    return result;
}

} // namespace readings_exchange
