/*
 * Runs the operations that touch several tables or many rows as one unit, each inside a
 * transaction: emptying a set of tables, replacing the whole stock list and importing a complete
 * data document. The import may first empty the tables, then writes containers, manifest rows and
 * the voyage, whose new key goes into the readings that follow. Repair reports that break a
 * constraint are skipped, while a failure in the other lists ends the import.
 */
#include "common/store/baplie_store.h"
#include "common/store/manifest_store.h"
#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"
#include "models/all_data_export_import_model.h"
#include "models/voyage_model.h"

#include <QDebug>
#include <sqlite3.h>
#include <stdexcept>

using namespace voyage_store;

namespace {

// A repair report whose key is taken already is left out; the rest of the import goes on.
template <class Report>
void insertReportsUnlessTaken(SQLite::Database& database, const char* table, const std::vector<Report>& reports)
{
    if (reports.empty())
        return;
    // Prepared once for the whole list, and not at all when the list is empty.
    RecordInserter<Report> insert(database, table, recordKeys<Report>());
    for (const Report& report : reports) {
        try {
            insert.insert(report);
        } catch (const SQLite::Exception& e) {
            // The low byte of an extended SQLite code is its primary code: a taken primary key
            // reports 1555, and 1555 & 0xff is 19, SQLITE_CONSTRAINT. By default SQLite undoes
            // just the failed statement, so the transaction can go on with the next report. Errors
            // of another kind, such as a full disk, are passed on and end the job.
            if ((e.getErrorCode() & 0xff) != SQLITE_CONSTRAINT)
                throw;
            qWarning() << "skipped a report of" << table << "whose key is taken:" << e.what();
        }
    }
}

// Takes over the inserter, so one prepared statement serves the whole list. Unlike
// insertReportsUnlessTaken, it catches nothing.
template <class Record> void insertAll(RecordInserter<Record> insert, const std::vector<Record>& records)
{
    for (const Record& record : records)
        insert.insert(record);
}

// Checks the six fields before it writes and throws at the first one missing, for example "the
// voyage has no myFrom". An empty text counts as present. createVoyage, by contrast, binds null
// for a missing field.
int64_t insertVoyage(SQLite::Database& database, const VoyageModel& voyage)
{
    // Points at the fields instead of copying them, so the list is valid only as long as voyage
    // is.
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

// Leaves out the tables report and voyage: voyageTables adds report on request, and
// allDataImportTables lists both.
const std::vector<std::string>& SqlHelperVoyage::clearDataTables()
{
    static const std::vector<std::string> tables { "file_path", "repair_report_data", "maersk_reefer_repair_report",
        "excel_report", "inventory_part_use_data", "inventory_part_excel_file", "user_wise_inventory_part_use_data",
        "baplie_container_data" };
    return tables;
}

std::vector<std::string> SqlHelperVoyage::voyageTables(bool keepReadings)
{
    // A copy, so that adding "report" does not alter the shared static list.
    std::vector<std::string> tables = clearDataTables();
    if (!keepReadings)
        tables.push_back("report");
    return tables;
}

// Holds the tables of clearDataTables plus report and voyage. A table added there probably belongs
// here too, since nothing ties the two lists together.
const std::vector<std::string>& SqlHelperVoyage::allDataImportTables()
{
    static const std::vector<std::string> tables { "file_path", "report", "voyage", "repair_report_data",
        "maersk_reefer_repair_report", "excel_report", "inventory_part_use_data", "inventory_part_excel_file",
        "user_wise_inventory_part_use_data", "baplie_container_data" };
    return tables;
}

QFuture<int> SqlHelperVoyage::clearTables(const std::vector<std::string>& tables)
{
    // emptyTables checks a name just before deleting from it, so an unknown name can throw after
    // earlier tables were emptied. The transaction keeps those deletions from standing alone.
    return runInTransaction([tables](SQLite::Database& database) { return emptyTables(database, tables); });
}

QFuture<std::vector<int64_t>> SqlHelperVoyage::replaceInventoryPartExcelFileDataTable(
    std::vector<InventoryPartExcelDataModel> lines)
{
    // The delete and the inserts share one transaction, so a failed insert does not leave the
    // stock half replaced. The keys come back in the order of the lines: ids[0] belongs to
    // lines[0]. An empty list just empties the table.
    return runInTransaction([lines = std::move(lines)](SQLite::Database& database) {
        executeStatement(database, "DELETE FROM inventory_part_excel_file");
        std::vector<int64_t> ids;
        ids.reserve(lines.size());
        for (const InventoryPartExcelDataModel& line : lines)
            ids.push_back(insertStockLine(database, line));
        return ids;
    });
}

QFuture<std::optional<int64_t>> SqlHelperVoyage::importAllData(AllDataExportImportModel document, bool clearFirst)
{
    // Mutable: the job owns the document and completes the readings in place.
    return runInTransaction([document = std::move(document), clearFirst](SQLite::Database& database) mutable {
        // Must come before the first write, or it would delete rows just imported. Without
        // clearFirst, the document's rows join those already stored.
        if (clearFirst)
            for (const std::string& table : allDataImportTables())
                executeStatement(database, "DELETE FROM " + table);
        BaplieStore::appendContainers(database, document.baplieData);
        ManifestStore::upsertRows(database, document.reeferData);
        // Stays empty when the document has no voyage; the readings are then stored without one,
        // and the caller gets an empty result.
        std::optional<int64_t> voyageId;
        if (document.voyageData)
            voyageId = insertVoyage(database, *document.voyageData);
        // Made once before the loop, so readings without a date of their own all get the same day,
        // even if the import runs past midnight.
        ReadingInserter readings(database);
        for (TempDataModel& reading : document.tempReportData) {
            // Replaces whatever voyage key the document carried, because the voyage gets a new key
            // when it is inserted here.
            reading.voyageId = voyageId;
            if (!reading.haveInputAlerts)
                reading.haveInputAlerts = 1;
            if (!reading.haveDefrostMode)
                reading.haveDefrostMode = 1;
            readings.insert(reading);
        }
        insertReportsUnlessTaken(database, "repair_report_data", document.repairReportData);
        insertReportsUnlessTaken(database, "maersk_reefer_repair_report", document.maerskRepairReportData);
        insertAll(stockLineInserter(database), document.sparesInventoryData);
        insertAll(partUseInserter(database), document.usedSparesInventoryData);
        return voyageId;
    });
}
