#include "ship/patrol_module.h"

#include "platform/app_assets.h"
#include "platform/navigator.h"
#include "ship/controllers/home_controller.h"
#include "ship/controllers/patrol_controller.h"
#include "ship/controllers/route_controller.h"
#include "ship/database/database_helper.h"
#include "ship/screens/home_screen.h"
#include "ship/screens/page_routes.h"
#include "ui/account_form_parts.h"
#include "ui/home/home_routes.h"
#include "ui/root_application.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace ship {

void PatrolModule::install()
{
    RootApplication::setAppRoutes(PageRoutes::appRoutes());
    AccountFormParts::setPatrolCleaner(
        [](bool withRuns) { return DatabaseHelper::instance().cleanDatabase(withRuns); });
    // The drawer's "Onboard NFC Patrols" tile.
    HomeRoutes::set(HomeTarget::PatrolHomeScreen, [](const HomeRouteArguments& arguments) -> QWidget* {
        return new HomeScreen(arguments.user);
    });
}

QFuture<QVariant> PatrolModule::openHomeScreen(QWidget* context, const std::optional<LoginUserDetail>& user)
{
    Navigator* navigator = Navigator::of(context);
    if (!navigator)
        return QtFuture::makeReadyFuture(QVariant());
    return navigator->push(new HomeScreen(user));
}

QFuture<void> PatrolModule::seedFromSampleSheet(const std::string& userName)
{
    HomeController& home = ListHolder::ensureRegistered<HomeController>();
    const QString path = AppAssets::path(sampleSheet);
    FilePickerResult pick;
    pick.files.push_back(PlatformFile {
        path.toStdString(), QFileInfo(path).fileName().toStdString(), QFileInfo(path).size(), std::nullopt });
    return home.handleExcelFile(pick, userName).then(&home, [&home] {
        home.getCheckPointData(1);
        if (ServiceLocator::isRegistered<RouteController>())
            RouteController::to().getRouteDataFromDatabase(1);
        if (ServiceLocator::isRegistered<PatrolController>())
            PatrolController::to().getPatrolDataFromDatabase(1);
    });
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
