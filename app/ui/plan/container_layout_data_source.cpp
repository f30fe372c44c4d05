#include "ui/plan/container_layout_data_source.h"
#include "models/all_data_export_import_model.h"

#include "common/store/sql_helper_voyage.h"
#include "models/input_alert_model.h"
#include "platform_base/whole_file.h"

namespace {

class MainStoreDataSource : public ContainerLayoutDataSource {
public:
    QFuture<std::vector<TempDataModel>> getAllTempData() override { return SqlHelperVoyage::getAllTempData(); }

    QFuture<std::vector<TempDataModel>> getTempReportDataDateTimeVise(
        const std::string& reportDate, const std::string& reportTime) override
    {
        return SqlHelperVoyage::getTempReportDataDateTimeVise(reportDate, reportTime);
    }

    QFuture<int> deleteBaplieContainersIdVise(std::vector<int64_t> ids) override
    {
        return SqlHelperVoyage::deleteBaplieContainersIdVise(std::move(ids));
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

QFuture<std::vector<TempDataModel>> ContainerLayoutDataSource::getTempReportDataContainerVise(
    const std::string& containerNo, const std::string& reportDate, const std::string& reportTime,
    std::optional<int64_t> voyageId)
{
    return SqlHelperVoyage::getTempReportDataContainerVise(containerNo, reportDate, reportTime, voyageId);
}

QFuture<std::shared_ptr<std::vector<DataInfo>>> ContainerLayoutDataSource::getBaplieContainerTable()
{
    return SqlHelperVoyage::getBaplieContainerTable();
}

QFuture<int> ContainerLayoutDataSource::deleteBaplieContainerByPort(const std::string& port)
{
    return SqlHelperVoyage::deleteBaplieContainerByPort(port);
}

QFuture<int> ContainerLayoutDataSource::clearTables(const std::vector<std::string>& tables)
{
    return SqlHelperVoyage::clearTables(tables);
}

QFuture<std::vector<DataInfo>> ContainerLayoutDataSource::getExcelFileDataTableList()
{
    return SqlHelperVoyage::getExcelFileDataTableList();
}

QFuture<std::vector<DataInfo>> ContainerLayoutDataSource::getAllExcelFileDataTableList()
{
    return SqlHelperVoyage::getAllExcelFileDataTableList();
}

QFuture<void> ContainerLayoutDataSource::writeWorkDataFile(
    std::string path, std::shared_ptr<const AllDataExportImportModel> held)
{
    return SqlHelperVoyage::writeAllDataFile(
        std::move(path), { .held = std::move(held) }, whole_file::Access::ownerOnly);
}

QFuture<std::shared_ptr<const std::vector<std::string>>> ContainerLayoutDataSource::getExcelFileNumbers()
{
    return SqlHelperVoyage::getExcelFileNumbers();
}

QFuture<std::shared_ptr<const std::vector<ReadingMark>>> ContainerLayoutDataSource::getReadingMarks()
{
    return SqlHelperVoyage::getReadingMarks();
}

QFuture<std::vector<InputAlertModel>> ContainerLayoutDataSource::getInputAlertTable()
{
    return SqlHelperVoyage::getInputAlertTable();
}

QFuture<int64_t> ContainerLayoutDataSource::insertInputAlertTable(const InputAlertModel& rule)
{
    return SqlHelperVoyage::insertInputAlertTable(rule);
}

QFuture<std::shared_ptr<std::vector<InventoryPartExcelDataModel>>>
ContainerLayoutDataSource::getInventoryPartExcelFileDataTableList()
{
    return SqlHelperVoyage::getInventoryPartExcelFileDataTableList();
}

QFuture<std::shared_ptr<std::vector<InventoryPartUsedData>>>
ContainerLayoutDataSource::getInventoryPartsUseDataTableList()
{
    return SqlHelperVoyage::getInventoryPartsUseDataTableList();
}

QFuture<std::optional<LoginUserDetail>> ContainerLayoutDataSource::getUserDataTableFromEmail(const std::string& email)
{
    return SqlHelperVoyage::getUserDataTableFromEmail(email);
}

QFuture<int> ContainerLayoutDataSource::deleteUser(std::optional<int64_t> id)
{
    return SqlHelperVoyage::deleteUser(id);
}

std::shared_ptr<ContainerLayoutDataSource> ContainerLayoutDataSource::mainStore()
{
    return std::make_shared<MainStoreDataSource>();
}
