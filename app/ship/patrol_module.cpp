#include "ship/patrol_module.h"

#include "kit/widgets/pick_asset_file.h"
#include "ship/controllers/home_controller.h"
#include "ship/controllers/patrol_controller.h"
#include "ship/controllers/route_controller.h"
#include "ship/database/database_helper.h"

#include <QApplication>
#include <QWidget>
#include <nlohmann/json.hpp>

namespace ship {

namespace {

// Awaits the reload of a holder only when one is registered: the first run may come before the module
// was ever opened.
template <class Holder, class Reload> QFuture<void> reloadIfRegistered(Reload reload)
{
    if (!ServiceLocator::isRegistered<Holder>())
        return QtFuture::makeReadyFuture();
    return reload(ServiceLocator::find<Holder>());
}

} // namespace

QFuture<void> PatrolModule::seedFromSampleSheet(const std::string& userName)
{
    // The sheet goes through the same import as the officer's own file, from a private copy.
    return PickAssetFile::pickExcelFIle(sampleSheet)
        .then(qApp,
            [userName](const FilePickerResult& pick) {
                HomeController& home = ListHolder::ensureRegistered<HomeController>();
                return home.handleExcelFile(pick, userName)
                    .then(home.life().context(), home.life()([&home] { return home.getCheckPointData(1); }))
                    .unwrap();
            })
        .unwrap()
        .then(qApp,
            [] {
                return reloadIfRegistered<RouteController>(
                    [](RouteController& routes) { return routes.getRouteDataFromDatabase(1); });
            })
        .unwrap()
        .then(qApp,
            [] {
                return reloadIfRegistered<PatrolController>(
                    [](PatrolController& patrols) { return patrols.getPatrolDataFromDatabase(1); });
            })
        .unwrap()
        .then(qApp, [] { redrawApplication(); });
}

void PatrolModule::redrawApplication()
{
    // The holders' watchers read their lists again; then every widget paints anew.
    if (ServiceLocator::isRegistered<HomeController>())
        emit ServiceLocator::find<HomeController>().changed();
    if (ServiceLocator::isRegistered<RouteController>())
        emit ServiceLocator::find<RouteController>().changed();
    if (ServiceLocator::isRegistered<PatrolController>())
        emit ServiceLocator::find<PatrolController>().changed();
    for (QWidget* widget : QApplication::allWidgets())
        widget->update();
}

void PatrolModule::clearHolders()
{
    ServiceLocator::remove<HomeController>();
    ServiceLocator::remove<RouteController>();
    ServiceLocator::remove<PatrolController>();
}

QFuture<PatrolModule::WorkData> PatrolModule::workDataLists()
{
    return DatabaseHelper::run([](SQLite::Database& db) {
        WorkData data;
        for (const CheckPointDataList& checkPoint : patrol_statements::getCheckPointList(db))
            data.checkPointsData.push_back(checkPoint.toJson());
        // The ids inside the stored texts, as the module data file carries them.
        for (const RouteDatabaseModel& row : patrol_statements::getAllRoutes(db))
            data.routesData.push_back(routeDataListFromJson(row.resource.value_or("")).toJson());
        for (const PatrolDatabaseModel& row : patrol_statements::getPatrolNames(db))
            data.patrolsData.push_back(patrolDataListFromJson(row.resource.value_or("")).toJson());
        for (const ViewPatrolModal& row : patrol_statements::getViewData(db))
            data.completedPatrolData.push_back(row.toJsonForSave());
        return data;
    });
}

} // namespace ship
