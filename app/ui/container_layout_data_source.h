#pragma once

#include "models/record_fields.h"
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
    // A repair report (Zevaruvu or Maersk) as its stored row: the map its record reads.
    using RepairReportRow = OrderedJson;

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
    virtual QFuture<std::vector<RepairReportRow>> getAllRepairReportData() = 0;
    virtual QFuture<std::vector<RepairReportRow>> getAllMaerskReeferRepairReportData() = 0;

    // The operations over the main store.
    static std::shared_ptr<ContainerLayoutDataSource> mainStore();
};
