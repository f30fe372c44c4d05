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

} // namespace

QFuture<void> SqlHelperVoyage::writeWorkDataFile(std::string path, std::shared_ptr<const AllDataExportImportModel> held,
    std::shared_ptr<const std::vector<DataInfo>> stowage)
{
    return run(
        [path = std::move(path), held = std::move(held), stowage = std::move(stowage)](SQLite::Database& database) {
            // The whole voyage and the signed-in user's name and address: the user's alone, as the stores.
            whole_file::Writer file(path, whole_file::Access::ownerOnly);
            AllDataTextWriter writer([&file](std::string_view piece) { file.append(piece); });
            writer.object("loginUserData", held->loginUserData);
            writer.list("baplieData", *stowage);
            streamTable<DataInfo>(writer, database, "reeferData", "SELECT * FROM excel_report ORDER BY id");
            writer.object("voyageData", held->voyageData);
            writer.object("reportData", held->reportData);
            streamTable<TempDataModel>(writer, database, "tempReportData", "SELECT * FROM report ORDER BY idReport");
            writer.list("repairReportData", held->repairReportData);
            writer.list("maerskRepairReportData", held->maerskRepairReportData);
            streamTable<InventoryPartExcelDataModel>(writer, database, "sparesInventoryData",
                "SELECT * FROM inventory_part_excel_file ORDER BY inventoryExcelId");
            streamTable<InventoryPartUsedData>(writer, database, "usedSparesInventoryData",
                "SELECT * FROM inventory_part_use_data ORDER BY inventoryId");
            writer.list("checkPointsData", held->checkPointsData);
            writer.list("routesData", held->routesData);
            writer.list("patrolsData", held->patrolsData);
            writer.list("completedPatrolData", held->completedPatrolData);
            writer.finish();
            file.commit();
        });
}
