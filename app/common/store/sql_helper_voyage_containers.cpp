/*
 * Turns requests about the tables baplie_container_data, excel_report and file_path into jobs:
 * each SqlHelperVoyage method captures its arguments by value, hands a lambda to run or
 * runInTransaction and returns a QFuture for the result. The captures matter because a job may
 * start after the caller's objects are gone. The voyage_store functions take an open database
 * instead, so they can be used inside a job that is already running. Inserts and updates of
 * stowage rows share one column list, which leaves out the key.
 */
#include "common/store/manifest_store.h"
#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"
#include "models/data_info.h"

#include <nlohmann/json.hpp>

using namespace voyage_store;

namespace {

// The columns written for a stowage row, without id, so that an insert leaves the key to SQLite.
// Insert and update both start from this list, so a new column has to be added here to be stored
// by either of them.
const std::vector<std::string>& stowageColumns()
{
    static const std::vector<std::string> columns { "isTemp", "nameOfCargo", "portOfOrigin", "portOfDestination",
        "containerNumber", "cargoWeightMt", "containerType", "temp", "baroti", "classun", "imo", "ventCbm", "rh", "c02",
        "o2" };
    return columns;
}

} // namespace

// The inserter works on the given database, which has to outlive it. insertStowageRow builds a new
// one for its single row; code with many rows can keep one and call insert on it repeatedly.
RecordInserter<DataInfo> voyage_store::stowageInserter(SQLite::Database& database)
{
    return RecordInserter<DataInfo>(database, "baplie_container_data", stowageColumns());
}

int64_t voyage_store::insertStowageRow(SQLite::Database& database, const DataInfo& container)
{
    return stowageInserter(database).insert(container);
}

// Find and write run in one job: the worker takes jobs one at a time, so no other call can insert
// the same number between the look-up and the write.
void voyage_store::upsertManifestRow(SQLite::Database& database, const DataInfo& row)
{
    ManifestStore::upsertRows(database, { row });
}

QFuture<int64_t> SqlHelperVoyage::insertBaplieContainerTable(const DataInfo& container)
{
    return run([container](SQLite::Database& database) { return insertStowageRow(database, container); });
}

QFuture<int> SqlHelperVoyage::updateBaplieContainerTable(const DataInfo& container)
{
    // The record is turned into its column map before the job is queued, so the job carries the
    // map and not the DataInfo.
    return run([row = container.toJson()](SQLite::Database& database) {
        // This is a copy on purpose: adding id to the shared list itself would make later inserts
        // write the key as well.
        std::vector<std::string> keys = stowageColumns();
        keys.push_back("id");
        return updateRow(database, "baplie_container_data", "id", row, keys);
    });
}

QFuture<std::shared_ptr<std::vector<DataInfo>>> SqlHelperVoyage::getBaplieContainerTable()
{
    return run([](SQLite::Database& database) {
        // The rows sit behind a shared pointer, so reading the result from the future copies a
        // pointer and not the whole table.
        return std::make_shared<std::vector<DataInfo>>(
            readRecords<DataInfo>(database, "SELECT * FROM baplie_container_data ORDER BY id", {}, SIZE_MAX,
                tableRowCount(database, "baplie_container_data")));
    });
}

QFuture<std::optional<DataInfo>> SqlHelperVoyage::getBaplieContainerBarotiWise(const Text& baroti)
{
    // Several rows may carry the same baroti; the order by id makes the one with the lowest key
    // the answer each time. A NULL operand makes the SQL comparison unknown, so rows without a
    // baroti are not found here.
    return run([baroti](SQLite::Database& database) {
        return readFirstRecord<DataInfo>(
            database, "SELECT * FROM baplie_container_data WHERE baroti = ? ORDER BY id", { textValue(baroti) });
    });
}

QFuture<std::optional<DataInfo>> SqlHelperVoyage::getBaplieDataContainerWise(const Text& containerNumber)
{
    // As with the baroti look-up, the lowest key wins among duplicates. The text has to match
    // exactly, spaces and letter case included.
    return run([containerNumber](SQLite::Database& database) {
        return readFirstRecord<DataInfo>(database,
            "SELECT * FROM baplie_container_data WHERE containerNumber = ? ORDER BY id",
            { textValue(containerNumber) });
    });
}

QFuture<int> SqlHelperVoyage::deleteBaplieContainerIdVise(std::optional<int64_t> id)
{
    return run([id](SQLite::Database& database) {
        return executeStatement(database, "DELETE FROM baplie_container_data WHERE id = ?", { numberValue(id) });
    });
}

QFuture<int> SqlHelperVoyage::deleteBaplieContainersIdVise(std::vector<int64_t> ids)
{
    // One commit for all: a commit each made a real file's 4,000 invalid rows take a minute.
    return runInTransaction([ids = std::move(ids)](SQLite::Database& database) {
        // Each id becomes a value list of its own, because the statement has one placeholder and
        // runs once per list: ids 4 and 9 give {{4}, {9}}. With no ids there is nothing to run.
        std::vector<std::vector<OrderedJson>> values;
        values.reserve(ids.size());
        for (int64_t id : ids)
            values.push_back({ OrderedJson(id) });
        return executeForEach(database, "DELETE FROM baplie_container_data WHERE id = ?", values);
    });
}

QFuture<int> SqlHelperVoyage::deleteBaplieContainerByPort(const Text& port)
{
    // Rows whose portOfDestination is NULL stay, since NULL equals nothing in SQL.
    return run([port](SQLite::Database& database) {
        return executeStatement(
            database, "DELETE FROM baplie_container_data WHERE portOfDestination = ?", { textValue(port) });
    });
}

QFuture<int> SqlHelperVoyage::deleteBaplieContainer()
{
    return run(
        [](SQLite::Database& database) { return executeStatement(database, "DELETE FROM baplie_container_data"); });
}

QFuture<void> SqlHelperVoyage::insertExcelFileDataTable(const DataInfo& row)
{
    return run([row](SQLite::Database& database) { upsertManifestRow(database, row); });
}

QFuture<std::vector<DataInfo>> SqlHelperVoyage::getExcelFileDataTableList()
{
    return run([](SQLite::Database& database) {
        // Only containerNumber is selected, so the other fields of these records say nothing about
        // the stored row. Use getAllExcelFileDataTableList where they are needed.
        return readRecords<DataInfo>(database, "SELECT containerNumber FROM excel_report ORDER BY id");
    });
}

QFuture<std::vector<DataInfo>> SqlHelperVoyage::getAllExcelFileDataTableList()
{
    return run([](SQLite::Database& database) {
        return readRecords<DataInfo>(database, "SELECT * FROM excel_report ORDER BY id");
    });
}

QFuture<std::optional<DataInfo>> SqlHelperVoyage::getExcelFileDataTable2(const Text& containerNumber)
{
    // The return type is spelled out because the lambda returns both std::nullopt and a DataInfo,
    // from which no common type could be deduced.
    return run([containerNumber](SQLite::Database& database) -> std::optional<DataInfo> {
        SQLite::Statement query(database, "SELECT * FROM excel_report WHERE containerNumber = ? ORDER BY id LIMIT 1");
        bindValues(query, { textValue(containerNumber) });
        if (!query.executeStep())
            return std::nullopt;
        // The record is built from the row's column map while the statement still stands on that
        // row; the map has to be read before the query is stepped again or destroyed.
        return DataInfo::fromMap(rowToJson(query));
    });
}

QFuture<int> SqlHelperVoyage::deleteExcelFileDataTable()
{
    return run([](SQLite::Database& database) { return executeStatement(database, "DELETE FROM excel_report"); });
}

QFuture<int64_t> SqlHelperVoyage::insertLoadFilePathTable(const Text& fileText)
{
    // This adds a row and replaces none. The read and the update both use the row with the lowest
    // id, so with rows 1 and 2 present the text in row 2 stays unseen until row 1 is deleted.
    return run([fileText](SQLite::Database& database) {
        return insertValues(database, "file_path", { "filePath" }, { textValue(fileText) });
    });
}

// The stored text is in the first row, whatever its key: after the table was emptied the next row
// gets a key above 1, and an update of row 1 would leave the old text in place.
QFuture<int> SqlHelperVoyage::updateLoadFilePathTable(const Text& fileText)
{
    // On an empty table MIN(id) is NULL, the condition matches nothing and no text is stored; the
    // first text has to come from insertLoadFilePathTable.
    return run([fileText](SQLite::Database& database) {
        return executeStatement(database,
            "UPDATE file_path SET filePath = ? WHERE id = (SELECT MIN(id) FROM file_path)", { textValue(fileText) });
    });
}

QFuture<std::shared_ptr<std::string>> SqlHelperVoyage::getLoadFilePathTable()
{
    return run([](SQLite::Database& database) -> std::shared_ptr<std::string> {
        // A null pointer stands for both an empty table and a NULL filePath. A stored empty text
        // is different: it gives a pointer to an empty string.
        SQLite::Statement query(database, "SELECT filePath FROM file_path ORDER BY id LIMIT 1");
        if (!query.executeStep() || query.getColumn(0).isNull())
            return nullptr;
        return std::make_shared<std::string>(query.getColumn(0).getString());
    });
}

QFuture<int> SqlHelperVoyage::deleteEDIFileDataTable()
{
    // Empties file_path, where the path text is kept; the imported container rows in
    // baplie_container_data are not touched.
    return run([](SQLite::Database& database) { return executeStatement(database, "DELETE FROM file_path"); });
}
