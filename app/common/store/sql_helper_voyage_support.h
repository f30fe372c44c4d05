#pragma once

#include "common/store/reading_table_row.h"
#include "common/store/store_rows.h"
#include "models/inventory_part_excel_data_model.h"
#include "models/inventory_part_use_by_user_model.h"
#include "models/temp_data_model.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

// The records the operations here only pass on.
struct DataInfo;
struct InventoryPartUsedData;

// Small pieces shared by the store operations of SqlHelperVoyage (store worker only).
namespace voyage_store {

// A bound value: the text, or null when there is none.
inline OrderedJson textValue(const std::optional<std::string>& text)
{
    return text ? OrderedJson(*text) : OrderedJson(nullptr);
}

inline OrderedJson numberValue(std::optional<int64_t> number)
{
    return number ? OrderedJson(*number) : OrderedJson(nullptr);
}

// Today's local date as "dd-MM-yyyy".
std::string today();

// UPDATE `table` SET every key of `keys` but `keyColumn` from `row`, WHERE `keyColumn` equals the
// row's key (a missing key matches nothing). Names come from the records' fixed keys.
int updateRow(SQLite::Database& database, const std::string& table, const std::string& keyColumn,
    const OrderedJson& row, const std::vector<std::string>& keys);

// INSERT of `values` into the named columns; gives the new key.
int64_t insertValues(SQLite::Database& database, const std::string& table, const std::vector<std::string>& columns,
    const std::vector<OrderedJson>& values);

// The values of `keys` in `row`; a missing or null one as null, or as "" when `emptyForMissing`.
std::vector<OrderedJson> valuesOf(const OrderedJson& row, const std::vector<std::string>& keys, bool emptyForMissing);

// The one row reader lives in store_rows.h; the operations call it unqualified.
using ::readFirstRecord;
using ::readRecords;

// The inserts of the single operations, prepared once where a job writes many rows: a stowage row
// (every column but the id; CA has none, absent values as null), a stock line and a used part (absent
// values as "").
RecordInserter<DataInfo> stowageInserter(SQLite::Database& database);
RecordInserter<InventoryPartExcelDataModel> stockLineInserter(SQLite::Database& database);
RecordInserter<InventoryPartUsedData> partUseInserter(SQLite::Database& database);

// The readings insert of createTempReport (every column but idReport), prepared once; a reading
// without modifiedTempReportDate is stored with the date of the inserter's making ("dd-MM-yyyy").
class ReadingInserter {
public:
    explicit ReadingInserter(SQLite::Database& database);
    int64_t insert(const TempDataModel& reading);

private:
    RecordInserter<TempDataModel> insert_;
    std::string today_;
    TempDataModel dated_;
};

// The bodies of the writes that the single operations and the transaction-taking forms share.
int64_t insertStowageRow(SQLite::Database& database, const DataInfo& container);
void upsertManifestRow(SQLite::Database& database, const DataInfo& row);
int64_t insertReading(SQLite::Database& database, const TempDataModel& reading);
int64_t insertStockLine(SQLite::Database& database, const InventoryPartExcelDataModel& line);
int64_t insertPartUse(SQLite::Database& database, const InventoryPartUsedData& use);
int updateStockLine(SQLite::Database& database, const InventoryPartExcelDataModel& line);
int64_t insertPartUseByUser(SQLite::Database& database, const InventoryPartUseByUserModel& use);
// Empties the tables in order; a name that is no table of the main store throws before its deletion.
// Gives the number of rows deleted.
int emptyTables(SQLite::Database& database, const std::vector<std::string>& tables);

// The reads that jobs of several steps share: the stock lines in the order of their keys, and every use
// of a part that a user booked.
std::vector<InventoryPartExcelDataModel> readStockLines(SQLite::Database& database);
std::vector<InventoryPartUseByUserModel> readPartUsesByUser(SQLite::Database& database);
// Every stored reading in the order of its key (what getAllTempData gives).
std::vector<TempDataModel> readAllReadings(SQLite::Database& database);
// The same readings as the readings exchange's table shows them.
std::vector<ReadingTableRow> readReadingTableRows(SQLite::Database& database);

// A reading as the exchange knows it: container number, report date and report time.
using ReadingStamp = std::tuple<std::string, std::string, std::string>;
// The stamps of the stored readings; a reading without one of the three has none.
std::set<ReadingStamp> storedReadingStamps(SQLite::Database& database);

} // namespace voyage_store
