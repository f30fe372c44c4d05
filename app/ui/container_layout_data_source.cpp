#include "ui/container_layout_data_source.h"

#include "common/sql_helper_voyage.h"
#include "common/store_rows.h"

namespace {

std::vector<OrderedJson> queryRows(SQLite::Database& database, const std::string& sql)
{
    SQLite::Statement query(database, sql);
    std::vector<OrderedJson> rows;
    while (query.executeStep())
        rows.push_back(rowToJson(query));
    return rows;
}

class MainStoreDataSource : public ContainerLayoutDataSource {
public:
    QFuture<std::vector<TempDataModel>> getAllTempData() override
    {
        return SqlHelperVoyage::run(
            [](SQLite::Database& db) { return queryRecords<TempDataModel>(db, "SELECT * FROM report"); });
    }

    QFuture<std::vector<TempDataModel>> getTempReportDataDateTimeVise(
        const std::string& reportDate, const std::string& reportTime) override
    {
        return SqlHelperVoyage::run([reportDate, reportTime](SQLite::Database& db) {
            return queryRecords<TempDataModel>(
                db, "SELECT * FROM report WHERE reportDate = ? AND reportTime = ?", { reportDate, reportTime });
        });
    }

    QFuture<int> deleteReportContainer(const std::string& containerNo) override
    {
        return SqlHelperVoyage::run([containerNo](SQLite::Database& db) {
            return executeStatement(db, "DELETE FROM report WHERE containerNo = ?", { containerNo });
        });
    }

    QFuture<int> deleteBaplieContainerIdVise(int64_t id) override
    {
        return SqlHelperVoyage::run([id](SQLite::Database& db) {
            return executeStatement(db, "DELETE FROM baplie_container_data WHERE id = ?", { id });
        });
    }

    QFuture<std::vector<VoyageModel>> getVoyageDataFromVoyageNo(const std::string& voyageNo) override
    {
        return SqlHelperVoyage::run([voyageNo](SQLite::Database& db) {
            return queryRecords<VoyageModel>(db, "SELECT * FROM voyage WHERE voyageNo = ?", { voyageNo });
        });
    }

    QFuture<std::vector<RepairReportRow>> getAllRepairReportData() override
    {
        return SqlHelperVoyage::run(
            [](SQLite::Database& db) { return queryRows(db, "SELECT * FROM repair_report_data"); });
    }

    QFuture<std::vector<RepairReportRow>> getAllMaerskReeferRepairReportData() override
    {
        return SqlHelperVoyage::run(
            [](SQLite::Database& db) { return queryRows(db, "SELECT * FROM maersk_reefer_repair_report"); });
    }
};

} // namespace

std::shared_ptr<ContainerLayoutDataSource> ContainerLayoutDataSource::mainStore()
{
    return std::make_shared<MainStoreDataSource>();
}
