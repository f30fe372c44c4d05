#pragma once

#include "models/data_info.h"
#include "models/inventory_part_excel_data_model.h"
#include "models/inventory_part_used_data.h"
#include "models/login_user_detail.h"
#include "models/maersk_reefer_malfunction_report_model.h"
#include "models/repair_report_data.h"
#include "models/report_data.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// The all-data document: one JSON object of fourteen keys carrying a voyage's data (also the
// work-data file written on quit). An absent list is the same as an empty one.
//
// The patrol lists are kept as element objects in their written layout; the patrol records convert
// themselves to and from these objects. Reading checks each element's kinds and applies the
// defaults of the layout (a run row's missing texts become "", "isComplete" becomes 1 or 0).
struct AllDataExportImportModel {
    std::optional<LoginUserDetail> loginUserData;
    std::vector<DataInfo> baplieData;
    std::vector<DataInfo> reeferData;
    std::optional<VoyageModel> voyageData;
    std::optional<ReportData> reportData;
    std::vector<TempDataModel> tempReportData;
    std::vector<RepairReportData> repairReportData;
    std::vector<MaerskReeferMalfunctionReportModel> maerskRepairReportData;
    std::vector<InventoryPartExcelDataModel> sparesInventoryData;
    std::vector<InventoryPartUsedData> usedSparesInventoryData;
    std::vector<OrderedJson> checkPointsData;
    std::vector<OrderedJson> routesData;
    std::vector<OrderedJson> patrolsData;
    std::vector<OrderedJson> completedPatrolData;

    // The fourteen keys in document order.
    static const std::vector<std::string>& keys();

    // The four patrol keys of `map`, the document's top-level object, read into the patrol lists (a
    // missing or null key is an empty list). Throws RecordTypeError on a value of the wrong kind in them.
    void readPatrolLists(const OrderedJson& map);

    // The document as compact UTF-8 JSON.
    std::string toText() const;
};

// The document's one table of keys: each of the fourteen in document order with its member, as
// `visit(key, member)`. Every reader and writer of the document walks it, so the order is given once.
template <class Model, class Visit> void forEachAllDataKey(Model& model, Visit&& visit)
{
    visit("loginUserData", model.loginUserData);
    visit("baplieData", model.baplieData);
    visit("reeferData", model.reeferData);
    visit("voyageData", model.voyageData);
    visit("reportData", model.reportData);
    visit("tempReportData", model.tempReportData);
    visit("repairReportData", model.repairReportData);
    visit("maerskRepairReportData", model.maerskRepairReportData);
    visit("sparesInventoryData", model.sparesInventoryData);
    visit("usedSparesInventoryData", model.usedSparesInventoryData);
    visit("checkPointsData", model.checkPointsData);
    visit("routesData", model.routesData);
    visit("patrolsData", model.patrolsData);
    visit("completedPatrolData", model.completedPatrolData);
}
