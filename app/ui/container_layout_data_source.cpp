/*
 * Connects the home screen's store interface to the SQL helper: each override hands its arguments
 * to the SqlHelperVoyage function of the same name and returns that future as it is. Nothing is
 * cached or changed on the way, so results and failures reach the caller as the helper gives them.
 */
#include "ui/container_layout_data_source.h"

#include "common/sql_helper_voyage.h"

namespace {

class MainStoreDataSource : public ContainerLayoutDataSource {
public:
    QFuture<std::vector<TempDataModel>> getAllTempData() override { return SqlHelperVoyage::getAllTempData(); }

    QFuture<std::vector<TempDataModel>> getTempReportDataDateTimeVise(
        const std::string& reportDate, const std::string& reportTime) override
    {
        return SqlHelperVoyage::getTempReportDataDateTimeVise(reportDate, reportTime);
    }

    QFuture<int> deleteReportContainer(const std::string& containerNo) override
    {
        return SqlHelperVoyage::deleteReportContainer(containerNo);
    }

    QFuture<int> deleteBaplieContainerIdVise(int64_t id) override
    {
        return SqlHelperVoyage::deleteBaplieContainerIdVise(id);
    }

    QFuture<std::vector<VoyageModel>> getVoyageDataFromVoyageNo(const std::string& voyageNo) override
    {
        return SqlHelperVoyage::getVoyageDataFromVoyageNo(voyageNo);
    }

    QFuture<std::vector<RepairReportData>> getAllRepairReportData() override
    {
        return SqlHelperVoyage::getAllRepairReportData();
    }

    QFuture<std::vector<MaerskReeferMalfunctionReportModel>> getAllMaerskReeferRepairReportData() override
    {
        return SqlHelperVoyage::getAllMaerskReeferRepairReportData();
    }
};

} // namespace

// Each call makes a new object. It holds no data of its own, so several can exist side by side.
std::shared_ptr<ContainerLayoutDataSource> ContainerLayoutDataSource::mainStore()
{
    return std::make_shared<MainStoreDataSource>();
}
