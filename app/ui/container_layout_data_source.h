#pragma once

#include "models/maersk_reefer_malfunction_report_model.h"
#include "models/repair_report_data.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include <QFuture>
#include <memory>
#include <string>
#include <vector>

// The few store operations the home screen's plan and marks use. The screen runs on the main store;
// tests hand it a double.
class ContainerLayoutDataSource {
public:
    virtual ~ContainerLayoutDataSource() = default;

    virtual QFuture<std::vector<TempDataModel>> getAllTempData() = 0;
    virtual QFuture<std::vector<TempDataModel>> getTempReportDataDateTimeVise(
        const std::string& reportDate, const std::string& reportTime)
        = 0;
    // Every reading of one container number; gives the rows deleted.
    virtual QFuture<int> deleteReportContainer(const std::string& containerNo) = 0;
    // One stowage row by id; gives the rows deleted.
    virtual QFuture<int> deleteBaplieContainerIdVise(int64_t id) = 0;
    virtual QFuture<std::vector<VoyageModel>> getVoyageDataFromVoyageNo(const std::string& voyageNo) = 0;
    virtual QFuture<std::vector<RepairReportData>> getAllRepairReportData() = 0;
    virtual QFuture<std::vector<MaerskReeferMalfunctionReportModel>> getAllMaerskReeferRepairReportData() = 0;

    // The operations of the main store.
    static std::shared_ptr<ContainerLayoutDataSource> mainStore();
};
