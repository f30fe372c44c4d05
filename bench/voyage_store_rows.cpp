/*
 * Fills a voyage database with made-up rows for the benchmarks. The stowage, reading and manifest
 * rows built here number their containers from the same base, 1000000, so giving them the same
 * owner prefix makes them meet on the same containers. No function here clears old rows or opens a
 * transaction; that is left to the caller.
 */
#include "voyage_store_rows.h"

#include "common/store/sql_helper_voyage_support.h"
#include "common/store/store_rows.h"
#include "models/data_info.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include <SQLiteCpp/Database.h>

void insertStowageRows(SQLite::Database& database, int count, const std::string& owner, const std::string& cargo,
    const std::string& from, const std::string& to)
{
    DataInfo container;
    container.isTemp = "0";
    container.nameOfCargo = cargo;
    container.portOfOrigin = from;
    container.portOfDestination = to;
    container.cargoWeightMt = "27.5";
    container.containerType = "45R1";
    container.temp = "-18.0";
    const std::vector<std::string> keys { "isTemp", "nameOfCargo", "portOfOrigin", "portOfDestination",
        "containerNumber", "cargoWeightMt", "containerType", "temp", "baroti" };
    for (int i = 0; i < count; ++i) {
        container.containerNumber = owner + std::to_string(1000000 + i);
        // Runs from 100000 to 999999 and then starts over, so it keeps six digits: row 900000 gets
        // 100000 again.
        container.baroti = std::to_string(100000 + i % 900000);
        insertRow(database, "baplie_container_data", container.toJson(), keys);
    }
}

void insertReadings(
    SQLite::Database& database, int count, int containers, const std::string& owner, const std::string& reportDate)
{
    // Turns "2026-12-01" into "01-12-2026"; a date shorter than eight characters makes substr
    // throw.
    const std::string day = reportDate.substr(8, 2) + "-" + reportDate.substr(5, 2) + "-" + reportDate.substr(0, 4);
    TempDataModel reading;
    reading.voyageId = 1;
    reading.reportDate = reportDate;
    reading.reportTime = "9:30";
    reading.setTemp = "-18.0";
    reading.DAT = "-18.4";
    reading.RAT = "-17.2";
    reading.createdTempReportDate = day + " 09:41:00";
    reading.modifiedTempReportDate = day;
    reading.haveInputAlerts = 1;
    reading.haveDefrostMode = 1;
    std::vector<std::string> keys = recordKeys<TempDataModel>();
    // The first key is dropped by its position, so the insert does not name that column; another
    // order in recordKeys would drop a different one.
    keys.erase(keys.begin());
    for (int i = 0; i < count; ++i) {
        // With 3 containers, readings 0 and 3 both go to number 1000000; containers must not be 0
        // when count is above 0.
        reading.containerNo = owner + std::to_string(1000000 + i % containers);
        insertRow(database, "report", reading.toJson(), keys);
    }
}

void storeReadings(SQLite::Database& database, int count, const std::function<TempDataModel(int)>& reading)
{
    voyage_store::ReadingInserter inserter(database);
    for (int i = 0; i < count; ++i)
        inserter.insert(reading(i));
}

void insertManifestRows(SQLite::Database& database, int count, const std::string& owner, int step,
    const std::vector<std::string>& columns)
{
    RecordInserter<DataInfo> manifest(database, "excel_report", columns, true);
    DataInfo row { .nameOfCargo = "FROZEN FISH",
        .portOfOrigin = "NLRTM",
        .portOfDestination = "SGSIN",
        .temp = "-18.0",
        .ventCbm = "0" };
    for (int i = 0; i < count; ++i) {
        // A step of 2 gives 1000000, 1000002, 1000004, so the manifest names every second
        // container of a stowage with that owner.
        row.containerNumber = owner + std::to_string(1000000 + i * step);
        manifest.insert(row);
    }
}

void insertVoyage(SQLite::Database& database)
{
    insertRow(database, "voyage",
        VoyageModel { .voyageNo = "023W",
            .myFrom = "NLRTM",
            .myTo = "SGSIN",
            .leftBerth = "2026-12-01",
            .vesselName = "SILVER TERN",
            .IMONo = "9300001" }
            .toJson(),
        { "voyageNo", "myFrom", "myTo", "leftBerth", "vesselName", "IMONo" });
}
