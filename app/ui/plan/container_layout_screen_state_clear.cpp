#include "ui/plan/container_layout_screen_state.h"

#include "common/store/sql_helper_voyage.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"
#include "ship/patrol_module.h"

#include <QDebug>

namespace {

// The preferences of the voyage's work, removed by the clear-data flow; the vessel, the IMO number,
// the report format and the last signed-in account stay.
constexpr PreferenceKey clearedPreferences[] = { PreferenceKeys::ediFileName, PreferenceKeys::ediFileImportedDate,
    PreferenceKeys::newReportData, PreferenceKeys::excelFileName, PreferenceKeys::saveReport, PreferenceKeys::voyageNo,
    PreferenceKeys::createNewVoyage, PreferenceKeys::createNewTemp, PreferenceKeys::filterContainerList,
    PreferenceKeys::alarmCodeData, PreferenceKeys::highlightContainerList, PreferenceKeys::selectedFormFormat,
    PreferenceKeys::isNewUser, PreferenceKeys::showDialog, PreferenceKeys::selectedFormFormatForHistoryReport };

} // namespace

QFuture<void> ContainerLayoutScreenState::clearAllData(bool withReadings)
{
    // The tables go first and as one unit: an import must never land on top of half the old plan.
    return store_->clearTables(SqlHelperVoyage::voyageTables(!withReadings)).then(this, [this](int) {
        forgetVoyage();
    });
}

void ContainerLayoutScreenState::dropVoyageSettings()
{
    // The patrol lists are dropped; the next patrol home screen loads them again from its store.
    try {
        ship::PatrolModule::clearHolders();
    } catch (const std::exception& error) {
        qWarning() << "Dropping the patrol controllers failed:" << error.what();
    }
    PreferencesStore& preferences = PreferencesStore::instance();
    for (PreferenceKey key : clearedPreferences)
        preferences.remove(key);
}

void ContainerLayoutScreenState::forgetVoyage()
{
    dropVoyageSettings();
    dropPlan();
    plan_->takeRows({});
    manifest_->clear();
    marks_->clear();
    session_->clearVoyage();
    report_->clear();
}

QFuture<AllDataExportImportModel> ContainerLayoutScreenState::workDataDocument()
{
    auto document = std::make_shared<AllDataExportImportModel>();
    document->loginUserData = session().userRecord;
    document->baplieData = plan().containerList;
    if (!session().voyages.empty()) {
        document->voyageData = session().voyages.front();
        document->voyageData->id.reset();
    }
    if (const std::vector<std::string>& header = report().reportHeader; !header.empty()) {
        auto entry = [&header](size_t index) -> std::optional<std::string> {
            return index < header.size() ? std::optional(header[index]) : std::nullopt;
        };
        document->reportData = ReportData { entry(0), entry(1), entry(2), entry(3) };
    }
    document->repairReportData = report().repairReports;
    document->maerskRepairReportData = report().maerskReports;
    auto store = store_;
    // The screen holds only what its marks need of the readings and the manifest; the file takes the
    // stored rows whole.
    return store->getAllTempData()
        .then(this,
            [store, document](QFuture<std::vector<TempDataModel>> readings) {
                document->tempReportData = readings.result();
                return store->getAllExcelFileDataTableList();
            })
        .unwrap()
        .then(this,
            [store, document](QFuture<std::vector<DataInfo>> manifest) {
                document->reeferData = manifest.result();
                return store->getInventoryPartExcelFileDataTableList();
            })
        .unwrap()
        .then(this,
            [store, document](const std::shared_ptr<std::vector<InventoryPartExcelDataModel>>& spares) {
                document->sparesInventoryData = *spares;
                return store->getInventoryPartsUseDataTableList();
            })
        .unwrap()
        .then(this,
            [document](const std::shared_ptr<std::vector<InventoryPartUsedData>>& used) {
                document->usedSparesInventoryData = *used;
                return ship::PatrolModule::workDataLists();
            })
        .unwrap()
        .then(this, [document](ship::PatrolModule::WorkData patrol) {
            document->checkPointsData = std::move(patrol.checkPointsData);
            document->routesData = std::move(patrol.routesData);
            document->patrolsData = std::move(patrol.patrolsData);
            document->completedPatrolData = std::move(patrol.completedPatrolData);
            return *document;
        });
}
