#include "ui/plan/container_layout_screen_state.h"

#include "common/store/sql_helper_voyage.h"
#include "models/all_data_export_import_model.h"
#include "models/report_data.h"
#include "platform/settings/keys/alarm_code_keys.h"
#include "platform/settings/keys/bay_view_keys.h"
#include "platform/settings/keys/export_format_keys.h"
#include "platform/settings/keys/home_keys.h"
#include "platform/settings/keys/import_keys.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/keys/voyage_keys.h"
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

QFuture<void> ContainerLayoutScreenState::clearAllData()
{
    // The tables go first and as one unit: an import must never land on top of half the old plan.
    return store_->clearTables(SqlHelperVoyage::voyageTables(true)).then(life_.context(), life_([this](int) {
        forgetVoyage();
    }));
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

QFuture<AllDataExportImportModel> ContainerLayoutScreenState::workDataHeldParts()
{
    AllDataExportImportModel held;
    held.loginUserData = session().userRecord;
    if (!session().voyages.empty()) {
        held.voyageData = session().voyages.front();
        held.voyageData->id.reset();
    }
    if (const std::vector<std::string>& header = report().reportHeader; !header.empty()) {
        auto entry = [&header](size_t index) -> std::optional<std::string> {
            return index < header.size() ? std::optional(header[index]) : std::nullopt;
        };
        held.reportData = ReportData { entry(0), entry(1), entry(2), entry(3) };
    }
    return ship::PatrolModule::workDataLists().then(
        [held = std::move(held)](ship::PatrolModule::WorkData patrol) mutable {
            held.checkPointsData = std::move(patrol.checkPointsData);
            held.routesData = std::move(patrol.routesData);
            held.patrolsData = std::move(patrol.patrolsData);
            held.completedPatrolData = std::move(patrol.completedPatrolData);
            return std::move(held);
        });
}

QFuture<void> ContainerLayoutScreenState::writeWorkDataFile(std::string path)
{
    // The stowage rows, the readings and the repair reports are the store's as the file is written, not
    // the screen's lists: the file is the store the program ends with.
    auto store = store_;
    return workDataHeldParts()
        .then([store, path = std::move(path)](AllDataExportImportModel held) mutable {
            return store->writeWorkDataFile(
                std::move(path), std::make_shared<const AllDataExportImportModel>(std::move(held)));
        })
        .unwrap();
}
