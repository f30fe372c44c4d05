/*
 * Store operations that change several tables or rows as one unit: emptying a set of tables,
 * replacing the spares stock and importing a whole exported document. Each runs as one transaction
 * on the store worker, so an exception that leaves the job undoes all its writes, deletions
 * included. The jobs hold copies of their arguments, because they may run after the caller has
 * returned. The two table lists say what a clearing covers.
 */
#include "common/main_store_schema.h"
#include "common/sql_helper_voyage.h"
#include "common/sql_helper_voyage_support.h"

#include <QDebug>
#include <sqlite3.h>
#include <stdexcept>

using namespace voyage_store;

namespace {

// A repair report whose key is taken already is left out; the rest of the import goes on.
template <class Report>
void insertReportUnlessTaken(SQLite::Database& database, const char* table, const Report& report)
{
    try {
        insertRow(database, table, report.toJson(), recordKeys<Report>());
    } catch (const SQLite::Exception& e) {
        // The low byte of an SQLite code is its primary code: a primary key violation, 1555, gives
        // 1555 & 255 = 19, SQLITE_CONSTRAINT. Other errors are passed on and end the import. By
        // default a constraint failure undoes just its own statement, so the transaction can go
        // on.
        if ((e.getErrorCode() & 0xff) != SQLITE_CONSTRAINT)
            throw;
        qWarning() << "skipped a report of" << table << "whose key is taken:" << e.what();
    }
}

// All six texts must be present, though they may be empty. The first absent one throws with its
// name, which rolls back the transaction of the import that called this. Returns the new row's id,
// which the readings need.
int64_t insertVoyage(SQLite::Database& database, const VoyageModel& voyage)
{
    const std::vector<std::pair<const char*, const std::optional<std::string>*>> values {
        { "voyageNo", &voyage.voyageNo }, { "myFrom", &voyage.myFrom }, { "myTo", &voyage.myTo },
        { "leftBerth", &voyage.leftBerth }, { "vesselName", &voyage.vesselName }, { "IMONo", &voyage.IMONo }
    };
    std::vector<std::string> columns;
    std::vector<OrderedJson> bound;
    for (const auto& [key, value] : values) {
        if (!*value)
            throw std::invalid_argument(std::string("the voyage has no ") + key);
        columns.emplace_back(key);
        bound.emplace_back(**value);
    }
    return insertValues(database, "voyage", columns, bound);
}

} // namespace

// The same tables as allDataImportTables except "report" and "voyage", so clearing these keeps the
// voyage and its readings.
const std::vector<std::string>& SqlHelperVoyage::clearDataTables()
{
    static const std::vector<std::string> tables { "file_path", "repair_report_data", "maersk_reefer_repair_report",
        "excel_report", "inventory_part_use_data", "inventory_part_excel_file", "user_wise_inventory_part_use_data",
        "baplie_container_data" };
    return tables;
}

const std::vector<std::string>& SqlHelperVoyage::allDataImportTables()
{
    static const std::vector<std::string> tables { "file_path", "report", "voyage", "repair_report_data",
        "maersk_reefer_repair_report", "excel_report", "inventory_part_use_data", "inventory_part_excel_file",
        "user_wise_inventory_part_use_data", "baplie_container_data" };
    return tables;
}

// The result is the sum over the tables: 3 rows deleted from one and 5 from another give 8. If one
// table fails, none is emptied.
QFuture<int> SqlHelperVoyage::clearTables(const std::vector<std::string>& tables)
{
    return runInTransaction([tables](SQLite::Database& database) {
        int deleted = 0;
        for (const std::string& table : tables) {
            // Table names cannot be bound; only the store's own names get into the statement.
            const StoreTable& known = mainStoreTable(table);
            deleted += executeStatement(database, "DELETE FROM " + known.name);
        }
        return deleted;
    });
}

// Old lines go and new ones come in the same transaction, so a failed insert brings the old stock
// back. The ids are in the order of the lines; with no lines the table ends up empty.
QFuture<std::vector<int64_t>> SqlHelperVoyage::replaceInventoryPartExcelFileDataTable(
    const std::vector<InventoryPartExcelDataModel>& lines)
{
    return runInTransaction([lines](SQLite::Database& database) {
        executeStatement(database, "DELETE FROM inventory_part_excel_file");
        std::vector<int64_t> ids;
        ids.reserve(lines.size());
        for (const InventoryPartExcelDataModel& line : lines)
            ids.push_back(insertStockLine(database, line));
        return ids;
    });
}

QFuture<std::optional<int64_t>> SqlHelperVoyage::importAllData(
    const AllDataExportImportModel& document, bool clearFirst)
{
    return runInTransaction([document, clearFirst](SQLite::Database& database) {
        // Without clearFirst the document is added to what the store already holds. The names come
        // from the fixed list above and can be joined into the statement directly.
        if (clearFirst)
            for (const std::string& table : allDataImportTables())
                executeStatement(database, "DELETE FROM " + table);
        for (const DataInfo& container : document.baplieData)
            insertStowageRow(database, container);
        for (const DataInfo& row : document.reeferData)
            upsertManifestRow(database, row);
        // The voyage goes in before the readings because they carry its new id. Without voyage
        // data the id stays empty.
        std::optional<int64_t> voyageId;
        if (document.voyageData)
            voyageId = insertVoyage(database, *document.voyageData);
        // Taken by copy, since the captured document is const and the reading is changed before it
        // is stored.
        for (TempDataModel reading : document.tempReportData) {
            // Replaces any id the document brought along: only the id just given by this database
            // points to the imported voyage.
            reading.voyageId = voyageId;
            if (!reading.haveInputAlerts)
                reading.haveInputAlerts = 1;
            if (!reading.haveDefrostMode)
                reading.haveDefrostMode = 1;
            insertReading(database, reading);
        }
        // A report skipped here leaves the rest in place, whereas an exception from one of the
        // other inserts undoes the whole import.
        for (const RepairReportData& report : document.repairReportData)
            insertReportUnlessTaken(database, "repair_report_data", report);
        for (const MaerskReeferMalfunctionReportModel& report : document.maerskRepairReportData)
            insertReportUnlessTaken(database, "maersk_reefer_repair_report", report);
        for (const InventoryPartExcelDataModel& line : document.sparesInventoryData)
            insertStockLine(database, line);
        for (const InventoryPartUsedData& use : document.usedSparesInventoryData)
            insertPartUse(database, use);
        // Empty when the document had no voyage, which does not mean that the import failed; a
        // failure reaches the caller as an exception through the future.
        return voyageId;
    });
}
