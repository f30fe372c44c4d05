#include "common/store/baplie_store.h"
#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"
#include "models/data_info.h"

#include <SQLiteCpp/Statement.h>

void BaplieStore::storeImportedFile(
    SQLite::Database& database, const std::string& text, const std::vector<DataInfo>& containers)
{
    // The same writes as getLoadFilePathTable followed by insertLoadFilePathTable or
    // updateLoadFilePathTable, here inside the caller's transaction.
    SQLite::Statement stored(database, "SELECT COUNT(*) FROM file_path");
    stored.executeStep();
    const bool hasRow = stored.getColumn(0).getInt64() > 0;
    stored.reset();
    if (hasRow)
        executeStatement(
            database, "UPDATE file_path SET filePath = ? WHERE id = (SELECT MIN(id) FROM file_path)", { text });
    else
        executeStatement(database, "INSERT INTO file_path (filePath) VALUES (?)", { text });
    appendContainers(database, containers);
}

void BaplieStore::appendContainers(SQLite::Database& database, const std::vector<DataInfo>& containers)
{
    // One prepared insert for every row, as insertBaplieContainerTable writes them: a large vessel has
    // tens of thousands of containers.
    RecordInserter<DataInfo> insert = voyage_store::stowageInserter(database);
    for (const DataInfo& container : containers)
        insert.insert(container);
}

void BaplieStore::clearVoyage(SQLite::Database& database, bool keepReadings)
{
    voyage_store::emptyTables(database, SqlHelperVoyage::voyageTables(keepReadings));
}

int BaplieStore::dropOrphanedReadings(SQLite::Database& database)
{
    // The stowage numbers are gathered once into a temporary index: a statement per number scanned every
    // reading for each, a dozen seconds for a long voyage. NULL is kept out of the list, or NOT IN would
    // match no reading at all.
    return executeStatement(database,
        "DELETE FROM report WHERE containerNo IS NOT NULL AND containerNo NOT IN "
        "(SELECT containerNumber FROM baplie_container_data WHERE containerNumber IS NOT NULL)");
}
