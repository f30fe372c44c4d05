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

    // The four patrol keys of `map`, the document's top-level object, read into the patrol lists (a
    // missing or null key is an empty list). Throws RecordTypeError on a value of the wrong kind in them.
    void readPatrolLists(const OrderedJson& map);
};

// One key of the document as the table hands it to a visitor: its name (it converts to `const char*`), and
// in its type the member it names, so a reader or writer that needs something per key (a query, an element
// reader) overloads on `AllDataKey<&AllDataExportImportModel::member>` and a key without one fails to compile.
template <auto Member> struct AllDataKey {
    const char* name;
    constexpr operator const char*() const { return name; }
};

// The document's one table of keys: each of the fourteen in document order with its member, as
// `visit(key, member)`. Every reader and writer of the document walks it, so the order is given once.
template <class Model, class Visit> void forEachAllDataKey(Model& model, Visit&& visit)
{
    using M = AllDataExportImportModel;
    visit(AllDataKey<&M::loginUserData> { "loginUserData" }, model.loginUserData);
    visit(AllDataKey<&M::baplieData> { "baplieData" }, model.baplieData);
    visit(AllDataKey<&M::reeferData> { "reeferData" }, model.reeferData);
    visit(AllDataKey<&M::voyageData> { "voyageData" }, model.voyageData);
    visit(AllDataKey<&M::reportData> { "reportData" }, model.reportData);
    visit(AllDataKey<&M::tempReportData> { "tempReportData" }, model.tempReportData);
    visit(AllDataKey<&M::repairReportData> { "repairReportData" }, model.repairReportData);
    visit(AllDataKey<&M::maerskRepairReportData> { "maerskRepairReportData" }, model.maerskRepairReportData);
    visit(AllDataKey<&M::sparesInventoryData> { "sparesInventoryData" }, model.sparesInventoryData);
    visit(AllDataKey<&M::usedSparesInventoryData> { "usedSparesInventoryData" }, model.usedSparesInventoryData);
    visit(AllDataKey<&M::checkPointsData> { "checkPointsData" }, model.checkPointsData);
    visit(AllDataKey<&M::routesData> { "routesData" }, model.routesData);
    visit(AllDataKey<&M::patrolsData> { "patrolsData" }, model.patrolsData);
    visit(AllDataKey<&M::completedPatrolData> { "completedPatrolData" }, model.completedPatrolData);
}
