#pragma once

#include <SQLiteCpp/Database.h>
#include <string>
#include <vector>

struct DataInfo;

// The stowage imports' units of writes, run inside a transaction on the store worker: the file's text
// becomes the one stored stowage text, and every container is added to `baplie_container_data`.
class BaplieStore {
public:
    static void storeImportedFile(
        SQLite::Database& database, const std::string& text, const std::vector<DataInfo>& containers);
    // Adds the containers to `baplie_container_data` in order, absent values as null.
    static void appendContainers(SQLite::Database& database, const std::vector<DataInfo>& containers);
    // Empties what a new voyage's stowage replaces (SqlHelperVoyage::voyageTables), ahead of its writes
    // in the same transaction: a refused write leaves the old voyage whole.
    static void clearVoyage(SQLite::Database& database, bool keepReadings);
    // Deletes the readings whose container number is that of no stowage row (exact texts; a reading
    // without a number stays), in one statement: after an import's writes, in its transaction, so that
    // the store never holds the new plan beside readings of containers that left it. Gives the count.
    static int dropOrphanedReadings(SQLite::Database& database);
};
