#include "common/store/sql_helper_voyage.h"
#include "common/store/store_rows.h"
#include "models/all_data_text_writer.h"
#include "platform_base/whole_file.h"

namespace {

// The rows of a whole table, in the order of its whole-table read, as elements of the key.
template <class Record>
void streamTable(AllDataTextWriter& writer, SQLite::Database& database, const char* key, const std::string& sql)
{
    writer.beginList(key);
    forEachRecord<Record>(database, sql, {}, [&writer](Record&& record) {
        writer.element(record);
        return true;
    });
    writer.endList();
}

// The caller's rows when it gives them, else the table's.
template <class Record>
void heldOrStored(AllDataTextWriter& writer, SQLite::Database& database, const char* key,
    const std::vector<Record>* held, const std::string& sql)
{
    if (held)
        writer.list(key, *held);
    else
        streamTable<Record>(writer, database, key, sql);
}

} // namespace

QFuture<void> SqlHelperVoyage::writeAllDataFile(std::string path, AllDataFileParts parts)
{
    return run([path = std::move(path), parts = std::move(parts)](SQLite::Database& database) {
        whole_file::Writer file(path, parts.ownerOnly ? whole_file::Access::ownerOnly : whole_file::Access::ordinary);
        AllDataTextWriter writer([&file](std::string_view piece) { file.append(piece); });
        const AllDataExportImportModel& held = *parts.held;
        writer.object("loginUserData", held.loginUserData);
        heldOrStored<DataInfo>(
            writer, database, "baplieData", parts.stowage.get(), "SELECT * FROM baplie_container_data ORDER BY id");
        streamTable<DataInfo>(writer, database, "reeferData", "SELECT * FROM excel_report ORDER BY id");
        writer.object("voyageData", held.voyageData);
        writer.object("reportData", held.reportData);
        streamTable<TempDataModel>(writer, database, "tempReportData", "SELECT * FROM report ORDER BY idReport");
        heldOrStored<RepairReportData>(writer, database, "repairReportData",
            parts.repairReportsHeld ? &held.repairReportData : nullptr,
            "SELECT * FROM repair_report_data ORDER BY repairReportId");
        heldOrStored<MaerskReeferMalfunctionReportModel>(writer, database, "maerskRepairReportData",
            parts.repairReportsHeld ? &held.maerskRepairReportData : nullptr,
            "SELECT * FROM maersk_reefer_repair_report ORDER BY maerskReeferReportId");
        streamTable<InventoryPartExcelDataModel>(writer, database, "sparesInventoryData",
            "SELECT * FROM inventory_part_excel_file ORDER BY inventoryExcelId");
        streamTable<InventoryPartUsedData>(
            writer, database, "usedSparesInventoryData", "SELECT * FROM inventory_part_use_data ORDER BY inventoryId");
        writer.list("checkPointsData", held.checkPointsData);
        writer.list("routesData", held.routesData);
        writer.list("patrolsData", held.patrolsData);
        writer.list("completedPatrolData", held.completedPatrolData);
        writer.finish();
        file.commit();
    });
}
