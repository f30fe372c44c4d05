/*
 * Stores and reads three spare-part tables: stock lines, parts used on a voyage, and part uses
 * booked by a user. The SqlHelperVoyage methods wrap their work in a job for run, which hands it
 * the database and gives the result as a future. The voyage_store functions take a database
 * directly, so a larger job can call them inside its own transaction. The column lists at the top
 * fix the order in which values are bound, and the inserts share them with the stock update.
 */
#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"
#include "models/inventory_part_excel_data_model.h"
#include "models/inventory_part_use_by_user_model.h"
#include "models/inventory_part_used_data.h"

#include <nlohmann/json.hpp>

using namespace voyage_store;

namespace {

// The order here is also the binding order of updateStockLine, whose SET list is written out by
// hand, so the two must change together. The key inventoryExcelId is left out because the update
// needs it last, for its WHERE.
const std::vector<std::string>& stockColumns()
{
    static const std::vector<std::string> columns { "manufacturer", "partName", "lastPartNumber", "previousPartNumber",
        "targetQty", "actualQty", "pricePerPiece", "totalPrice", "remark" };
    return columns;
}

const std::vector<std::string>& useColumns()
{
    static const std::vector<std::string> columns { "voyageNo", "containerNo", "manufacturer", "partName" };
    return columns;
}

const std::vector<std::string>& userUseColumns()
{
    static const std::vector<std::string> columns { "manufacturer", "containerNo", "partName", "lastPartNumber",
        "userId", "totalUsePart", "partUseDateAndTime" };
    return columns;
}

// The lookups by part number: an empty number names no part, so it matches no row (the sample stock
// and every line imported without a number have one).
bool namesNoPart(const SqlHelperVoyage::Text& partNumber)
{
    // Both "" and " \t" give npos and count as no number. A number with blanks around it, such as
    // " 12 ", passes and is then compared with its blanks, since nothing here trims it.
    return !partNumber || partNumber->find_first_not_of(" \t\r\n") == std::string::npos;
}

template <class Record> QFuture<std::vector<Record>> recordsWhere(std::string sql, std::vector<OrderedJson> values = {})
{
    // The job owns its SQL and values, because it may run after the caller's arguments are gone.
    // The values are bound in the order of the question marks in the SQL.
    return SqlHelperVoyage::run([sql = std::move(sql), values = std::move(values)](
                                    SQLite::Database& database) { return readRecords<Record>(database, sql, values); });
}

// A whole table, handed over by pointer rather than copied out of its future.
template <class Record> QFuture<std::shared_ptr<std::vector<Record>>> wholeTable(std::string sql)
{
    return SqlHelperVoyage::run([sql = std::move(sql)](SQLite::Database& database) {
        // An empty table gives a pointer to an empty vector, not a null pointer.
        return std::make_shared<std::vector<Record>>(readRecords<Record>(database, sql, {}));
    });
}

QFuture<int> deleteAll(const char* table)
{
    // The capture holds the pointer, not the text, so the name must outlive the job; the callers
    // here pass string literals. The name is joined into the SQL because SQLite cannot bind table
    // names, so it must not come from input.
    return SqlHelperVoyage::run([table](SQLite::Database& database) {
        return executeStatement(database, std::string("DELETE FROM ") + table);
    });
}

} // namespace

RecordInserter<InventoryPartExcelDataModel> voyage_store::stockLineInserter(SQLite::Database& database)
{
    return RecordInserter<InventoryPartExcelDataModel>(database, "inventory_part_excel_file", stockColumns(), true);
}

RecordInserter<InventoryPartUsedData> voyage_store::partUseInserter(SQLite::Database& database)
{
    return RecordInserter<InventoryPartUsedData>(database, "inventory_part_use_data", useColumns(), true);
}

// Prepares an inserter for this one line. A job with many lines can hold one stockLineInserter
// instead, as importAllData does.
int64_t voyage_store::insertStockLine(SQLite::Database& database, const InventoryPartExcelDataModel& line)
{
    return stockLineInserter(database).insert(line);
}

int64_t voyage_store::insertPartUse(SQLite::Database& database, const InventoryPartUsedData& use)
{
    return partUseInserter(database).insert(use);
}

// Replaces all nine columns of the line, not just the changed ones: a field missing from the
// record overwrites the stored value with "". Callers therefore need to pass the complete line.
int voyage_store::updateStockLine(SQLite::Database& database, const InventoryPartExcelDataModel& line)
{
    std::vector<OrderedJson> values = valuesOf(line.toJson(), stockColumns(), true);
    // The nine column values fill the first nine question marks, and the key becomes the tenth, in
    // the WHERE. A line without a key binds null there, and since "= NULL" is never true in SQL,
    // no row changes.
    values.push_back(numberValue(line.inventoryExcelId));
    return executeStatement(database,
        "UPDATE inventory_part_excel_file SET manufacturer = ?, partName = ?, lastPartNumber = ?, "
        "previousPartNumber = ?, targetQty = ?, actualQty = ?, pricePerPiece = ?, totalPrice = ?, remark = ? "
        "WHERE inventoryExcelId = ?",
        values);
}

// The values are looked up in the record's JSON by column name, so the keys of toJson must match
// userUseColumns. A key that differs raises no error; its column is stored as "".
int64_t voyage_store::insertPartUseByUser(SQLite::Database& database, const InventoryPartUseByUserModel& use)
{
    return insertValues(database, "user_wise_inventory_part_use_data", userUseColumns(),
        valuesOf(use.toJson(), userUseColumns(), true));
}

std::vector<InventoryPartExcelDataModel> voyage_store::readStockLines(SQLite::Database& database)
{
    return readRecords<InventoryPartExcelDataModel>(
        database, "SELECT * FROM inventory_part_excel_file ORDER BY inventoryExcelId");
}

// Has no ORDER BY, so callers must not rely on the order of the rows.
// getInventoryPartUseByUserDataTableList reads the same table sorted by partUseId.
std::vector<InventoryPartUseByUserModel> voyage_store::readPartUsesByUser(SQLite::Database& database)
{
    return readRecords<InventoryPartUseByUserModel>(database, "SELECT * FROM user_wise_inventory_part_use_data");
}

QFuture<int64_t> SqlHelperVoyage::insertInventoryPartExcelFileDataTable(const InventoryPartExcelDataModel& line)
{
    // Captured by copy, because the caller's line may be gone or changed by the time the job runs.
    return run([line](SQLite::Database& database) { return insertStockLine(database, line); });
}

QFuture<int> SqlHelperVoyage::updateInventoryPartExcelFileDataTable(const InventoryPartExcelDataModel& line)
{
    return run([line](SQLite::Database& database) { return updateStockLine(database, line); });
}

QFuture<std::shared_ptr<std::vector<InventoryPartExcelDataModel>>>
SqlHelperVoyage::getInventoryPartExcelFileDataTableList()
{
    // Gives the same rows in the same order as readStockLines, which serves jobs that already hold
    // the database.
    return wholeTable<InventoryPartExcelDataModel>("SELECT * FROM inventory_part_excel_file ORDER BY inventoryExcelId");
}

QFuture<std::vector<InventoryPartExcelDataModel>> SqlHelperVoyage::getInventoryDataPartNumberWise(
    const Text& partNumber)
{
    // Answered with a finished future, without queuing a job. Without this check, "" would match
    // the stock lines stored without a number, since the insert writes a missing lastPartNumber as
    // "".
    if (namesNoPart(partNumber))
        return QtFuture::makeReadyFuture(std::vector<InventoryPartExcelDataModel> {});
    // The result is a list because several stock lines may carry the same number; they come in key
    // order.
    return recordsWhere<InventoryPartExcelDataModel>(
        "SELECT * FROM inventory_part_excel_file WHERE lastPartNumber = ? ORDER BY inventoryExcelId",
        { textValue(partNumber) });
}

QFuture<int> SqlHelperVoyage::deleteInventoryPartExcelFileDataTable()
{
    return deleteAll("inventory_part_excel_file");
}

QFuture<int64_t> SqlHelperVoyage::insertInventoryPartsUseDataTable(const InventoryPartUsedData& use)
{
    return run([use](SQLite::Database& database) { return insertPartUse(database, use); });
}

QFuture<std::shared_ptr<std::vector<InventoryPartUsedData>>> SqlHelperVoyage::getInventoryPartsUseDataTableList()
{
    return wholeTable<InventoryPartUsedData>("SELECT * FROM inventory_part_use_data ORDER BY inventoryId");
}

QFuture<int> SqlHelperVoyage::deleteInventoryPartsUseDataTable()
{
    return deleteAll("inventory_part_use_data");
}

QFuture<int64_t> SqlHelperVoyage::insertInventoryPartUseByUserDataTable(const InventoryPartUseByUserModel& use)
{
    return run([use](SQLite::Database& database) { return insertPartUseByUser(database, use); });
}

QFuture<std::shared_ptr<std::vector<InventoryPartUseByUserModel>>>
SqlHelperVoyage::getInventoryPartUseByUserDataTableList()
{
    return wholeTable<InventoryPartUseByUserModel>(
        "SELECT * FROM user_wise_inventory_part_use_data ORDER BY partUseId");
}

QFuture<std::vector<InventoryPartUseByUserModel>> SqlHelperVoyage::getInventoryUseByUserDataPartNumberWise(
    const Text& partNumber)
{
    // Uses booked without a part number are stored with "" too, so a blank number would otherwise
    // bring up unrelated uses.
    if (namesNoPart(partNumber))
        return QtFuture::makeReadyFuture(std::vector<InventoryPartUseByUserModel> {});
    return recordsWhere<InventoryPartUseByUserModel>(
        "SELECT * FROM user_wise_inventory_part_use_data WHERE lastPartNumber = ? ORDER BY partUseId",
        { textValue(partNumber) });
}

// All three conditions must hold. The time is compared for equality with the stored value, so it
// has to be written just as it was when the use was booked.
QFuture<std::vector<InventoryPartUseByUserModel>> SqlHelperVoyage::getInventoryUseByUserDataPartNoAndUserWise(
    const Text& useTime, const Text& partNumber, const Text& userId)
{
    if (namesNoPart(partNumber))
        return QtFuture::makeReadyFuture(std::vector<InventoryPartUseByUserModel> {});
    // The binding order differs from the parameter order: useTime comes first in the call but last
    // in the SQL. A missing userId or useTime is bound as null and matches no row, rather than
    // dropping its condition.
    return recordsWhere<InventoryPartUseByUserModel>(
        "SELECT * FROM user_wise_inventory_part_use_data "
        "WHERE lastPartNumber = ? AND userId = ? AND partUseDateAndTime = ? ORDER BY partUseId",
        { textValue(partNumber), textValue(userId), textValue(useTime) });
}

QFuture<int> SqlHelperVoyage::deleteInventoryPartUseByUserDataTable()
{
    return deleteAll("user_wise_inventory_part_use_data");
}
