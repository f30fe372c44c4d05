/*
 * Holds the main store's table layouts as data and turns them into SQL text. `buildTables` puts
 * the list together once, with `reportTable` and `hapagTable` supplying the two tables that mix
 * text and integer columns in steps. `SqlHelperVoyage` reads this one list both to create a new
 * file and to find what an older file lacks, so a column added here reaches both. A new file is
 * made table by table through `onCreate`, so a table added here needs its own step there too.
 */
#include "common/store/main_store_schema.h"

#include <sstream>
#include <stdexcept>

namespace {

// Gives each name the type TEXT, in the order given: `texts({ "userId", "email" })` yields userId
// TEXT, then email TEXT.
std::vector<StoreColumn> texts(std::initializer_list<const char*> names)
{
    std::vector<StoreColumn> columns;
    for (const char* name : names)
        columns.push_back({ name, "TEXT" });
    return columns;
}

// Column order here holds only for a newly created file. In an older file `ALTER TABLE` appends
// missing columns at the end, so statements must address columns by name, not by position.
StoreTable reportTable()
{
    StoreTable table { "report", "idReport", {} };
    table.columns = {
        { "containerNo", "TEXT" },
        { "voyageId", "INTEGER" },
    };
    // `loadingTemp` is also the target of the rename in `runOnUpgrade`. The two spellings must
    // agree, or an upgraded file would get a second, empty column while its old values stay under
    // the other name.
    for (const char* name : { "reportDate", "reportTime", "stowagePosition", "POL", "POD", "commodity", "setTemp",
             "userEmail", "loadingTemp", "DAT", "RAT", "freshAir", "CO2set", "CO2actual", "O2set", "O2actual", "CA",
             "CT", "AmbientTemp", "SeaWaterTemp", "errorCode", "remark", "createdReportDate", "createdTempReportDate",
             "modifiedTempReportDate" })
        table.columns.push_back({ name, "TEXT" });
    // Readers of the marks take a 0 in `haveInputAlerts` as an alert being present (see
    // `ReadingMark`), the reverse of what the name suggests.
    table.columns.push_back({ "haveInputAlerts", "INTEGER" });
    table.columns.push_back({ "haveDefrostMode", "INTEGER" });
    for (const char* name : { "loadingDate", "loadingTime", "otherInformation", "userName" })
        table.columns.push_back({ name, "TEXT" });
    return table;
}

// The odd spellings of the table and its columns are the names stored in the files. Under a
// corrected name the upgrade would find nothing and add an empty table or column beside the filled
// one.
StoreTable hapagTable()
{
    StoreTable table { "hapag_Llyod_Report", "hapagLloydReportId",
        texts({ "vesselName", "vesselDate", "unitNumber", "operator", "stowPosition", "pol", "dol", "pod", "dod",
            "voyageNumber", "nextPort", "nextPortDate", "commodity", "freshAir", "tempSet", "co2",
            "dehumldificationSet", "o2", "manufacturer", "manufactureType", "displayAlarms", "supplyAirBefore",
            "supplyAirAfter", "returnAirBefore", "returnAirAfter", "ambientBefore", "ambientAfter", "suctionBefore",
            "suctionAfter", "dischargeBefore", "dischargeAfter", "dateOn", "dateOff", "timeOn", "timeOff", "eVap11",
            "eVap12", "eVap13", "eVap21", "eVap22", "eVap23", "eVap31", "eVap32", "eVap33", "compressor1",
            "compressor2", "compressor3", "condenser1", "condenser2", "condenser3", "repairStatus", "shoreSvc",
            "description", "partData", "signedBy", "signedDate" }) };
    for (const char* name : { "forAdviceRequired", "forSpareParts", "forInformation" })
        table.columns.push_back({ name, "INTEGER" });
    for (const char* name : { "displayAlarms2", "displayAlarms3", "displayAlarms4", "displayAlarms5" })
        table.columns.push_back({ name, "TEXT" });
    return table;
}

// Each entry is the table name, its key, then the columns without the key. Names are compared with
// the file's by exact case, while SQLite ignores case. Changing only the case of a name, such as
// `nextPOrtDate`, would therefore make the upgrade try to add a column that SQLite rejects as a
// duplicate.
std::vector<StoreTable> buildTables()
{
    return {
        { "voyage", "id", texts({ "voyageNo", "myFrom", "myTo", "leftBerth", "vesselName", "IMONo" }) },
        reportTable(),
        { "file_path", "id", texts({ "filePath" }) },
        { "excel_report", "id",
            texts({ "containerNumber", "nameOfCargo", "portOfOrigin", "portOfDestination", "temp", "ventCbm", "rh",
                "c02", "o2", "CA" }) },
        { "user_data", "id", texts({ "userId", "email", "name", "company", "designation" }) },
        { "repair_report_data", "repairReportId",
            texts({ "voyageNo", "containerOperator", "containerNo", "vesselName", "trade", "incidentDate",
                "manufacturer", "pol", "dateOfLoading", "containerType", "pod", "dateOfDischarge", "refrigerant",
                "nextPort", "nextPOrtDate", "commodity", "temp", "freshAir", "o2set", "co2set", "humidity",
                "repairStatus", "repairDate", "serviceReq", "supplyAirBefore", "supplyAirAfter", "returnAirBefore",
                "returnAirAfter", "ambientBefore", "ambientAfter", "humidityBefore", "humidityAfter", "suctionBefore",
                "suctionAfter", "dischargeBefore", "dischargeAfter", "o2Before", "o2After", "co2Before", "co2After",
                "description", "spentHours", "inventoryPart", "nameMaster", "selectedDate", "partNumber",
                "displayAlarms" }) },
        { "maersk_reefer_repair_report", "maerskReeferReportId",
            texts({ "imoNo", "date", "vesselCode", "vesselName", "vesselOperator", "loadDate", "loadPort",
                "dischargeDate", "dischargePort", "nextPort", "nextEta", "unitRepairStatus", "unitNumber",
                "unitModelNumber", "setPoint", "humiditySet", "unitOem", "unitOperator", "ventSet", "ambient",
                "reeferType", "malfunctionDuration", "commodity", "stowage", "errorDesc", "supplyAirBefore",
                "supplyAirAfter", "returnAirBefore", "returnAirAfter", "evapBefore", "evapAfter", "suctionBefore",
                "suctionAfter", "dischargeBefore", "dischargeAfter", "humidityBefore", "humidityAfter", "usda1Before",
                "usda1After", "usda2Before", "usda2After", "usda3Before", "usda3After", "rSuctionBefore",
                "rSuctionAfter", "rDischargeBefore", "rDischargeAfter", "o2SetBefore", "o2SetAfter", "co2SetBefore",
                "co2SetAfter", "o2ActBefore", "o2ActAfter", "co2ActBefore", "co2ActAfter", "descBefore", "descAfter",
                "cUnitNum", "cUnitOperator", "cPartDesc", "cPartNumber", "cQuantity", "masterName", "electricianName",
                "partData" }) },
        { "inventory_part_use_data", "inventoryId", texts({ "voyageNo", "containerNo", "manufacturer", "partName" }) },
        { "inventory_part_excel_file", "inventoryExcelId",
            texts({ "no", "manufacturer", "partName", "lastPartNumber", "previousPartNumber", "targetQty", "actualQty",
                "pricePerPiece", "totalPrice", "sheetName", "remark" }) },
        { "baplie_container_data", "id",
            texts({ "isTemp", "nameOfCargo", "portOfOrigin", "portOfDestination", "containerNumber", "cargoWeightMt",
                "containerType", "temp", "baroti", "imo", "classun", "ventCbm", "rh", "c02", "o2" }) },
        { "user_wise_inventory_part_use_data", "partUseId",
            texts({ "manufacturer", "containerNo", "partName", "lastPartNumber", "userId", "totalUsePart",
                "partUseDateAndTime" }) },
        hapagTable(),
        { "input_alert_table", "id", { { "title", "TEXT" }, { "value", "REAL" }, { "isAllow", "INTEGER" } } },
    };
}

} // namespace

// For `input_alert_table` this gives "CREATE TABLE input_alert_table (id INTEGER PRIMARY KEY
// AUTOINCREMENT NOT NULL, title TEXT, value REAL, isAllow INTEGER)". Without `ifNotExists` the
// statement fails on a table that is already there, which is why `completeSchema` looks first.
std::string StoreTable::createStatement(bool ifNotExists) const
{
    std::ostringstream sql;
    // Names go in unquoted, so each must be valid as a bare SQL identifier. AUTOINCREMENT keeps
    // SQLite from giving a deleted row's id to a later row.
    sql << "CREATE TABLE " << (ifNotExists ? "IF NOT EXISTS " : "") << name << " (" << key
        << " INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL";
    // The key is written first, so every column can bring its own leading comma.
    for (const StoreColumn& column : columns)
        sql << ", " << column.name << ' ' << column.type;
    sql << ')';
    return sql.str();
}

// An existing index of the same name is left as it is, and the completeness check also looks only
// at the name. An index whose columns change therefore needs a new name to take effect in existing
// files.
std::string StoreIndex::createStatement() const
{
    return "CREATE INDEX IF NOT EXISTS " + name + " ON " + table + " (" + columns + ")";
}

const std::vector<StoreIndex>& mainStoreIndexes()
{
    // The open report's rows are found by their report date and time among every stored reading.
    static const std::vector<StoreIndex> indexes { { "report_date_time", "report", "reportDate, reportTime" } };
    return indexes;
}

const std::vector<StoreTable>& mainStoreTables()
{
    // Built on the first call and kept until the program ends, so the references handed out,
    // including those from `mainStoreTable`, stay valid.
    static const std::vector<StoreTable> tables = buildTables();
    return tables;
}

// Finds a table by its exact name, case included. An unknown name throws; during `onCreate` that
// leaves the transaction uncommitted, and it is rolled back.
const StoreTable& mainStoreTable(const std::string& name)
{
    for (const StoreTable& table : mainStoreTables())
        if (table.name == name)
            return table;
    throw std::out_of_range("no table " + name);
}
