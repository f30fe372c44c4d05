#pragma once

#include "models/data_info.h"
#include "models/input_alert_model.h"
#include "models/login_user_detail.h"
#include "models/maersk_reefer_malfunction_report_model.h"
#include "models/repair_report_data.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include <QFuture>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the source gives by value is included; what it only takes or shares is declared.
struct AllDataExportImportModel;
struct InventoryPartExcelDataModel;
struct InventoryPartUsedData;
struct ReadingMark;

// The store operations the home screen uses. The screen runs on the main store; tests hand it a
// double for the plan and the marks (the first group), while the rest default to the main store.
class ContainerLayoutDataSource {
public:
    virtual ~ContainerLayoutDataSource() = default;

    virtual QFuture<std::vector<TempDataModel>> getAllTempData() = 0;
    // What the marks need of every reading (main store by default).
    virtual QFuture<std::shared_ptr<const std::vector<ReadingMark>>> getReadingMarks();
    virtual QFuture<std::vector<TempDataModel>> getTempReportDataDateTimeVise(
        const std::string& reportDate, const std::string& reportTime)
        = 0;
    // The stowage rows of these ids, as one unit; gives the rows deleted.
    virtual QFuture<int> deleteBaplieContainersIdVise(std::vector<int64_t> ids) = 0;
    virtual QFuture<std::vector<VoyageModel>> getVoyageDataFromVoyageNo(const std::string& voyageNo) = 0;
    virtual QFuture<std::vector<RepairReportData>> getAllRepairReportData() = 0;
    virtual QFuture<std::vector<MaerskReeferMalfunctionReportModel>> getAllMaerskReeferRepairReportData() = 0;

    // Stowage rows, the manifest, the rules, the spares and the local users (main store by default).
    virtual QFuture<std::vector<TempDataModel>> getTempReportDataContainerVise(const std::string& containerNo,
        const std::string& reportDate, const std::string& reportTime, std::optional<int64_t> voyageId);
    virtual QFuture<std::shared_ptr<std::vector<DataInfo>>> getBaplieContainerTable();
    virtual QFuture<int> deleteBaplieContainerByPort(const std::string& port);
    // Empties the tables as one unit; nothing is deleted when one fails.
    virtual QFuture<int> clearTables(const std::vector<std::string>& tables);
    virtual QFuture<std::vector<DataInfo>> getExcelFileDataTableList();
    virtual QFuture<std::vector<DataInfo>> getAllExcelFileDataTableList();
    virtual QFuture<std::shared_ptr<const std::vector<std::string>>> getExcelFileNumbers();
    virtual QFuture<std::vector<InputAlertModel>> getInputAlertTable();
    virtual QFuture<int64_t> insertInputAlertTable(const InputAlertModel& rule);
    virtual QFuture<std::shared_ptr<std::vector<InventoryPartExcelDataModel>>> getInventoryPartExcelFileDataTableList();
    virtual QFuture<std::shared_ptr<std::vector<InventoryPartUsedData>>> getInventoryPartsUseDataTableList();
    virtual QFuture<std::optional<LoginUserDetail>> getUserDataTableFromEmail(const std::string& email);
    virtual QFuture<int> deleteUser(std::optional<int64_t> id);
    // The work-data file: `held` as the caller holds it, every stored list streamed from the store
    // (SqlHelperVoyage::writeAllDataFile).
    virtual QFuture<void> writeWorkDataFile(std::string path, std::shared_ptr<const AllDataExportImportModel> held);

    // The operations of the main store.
    static std::shared_ptr<ContainerLayoutDataSource> mainStore();
};
