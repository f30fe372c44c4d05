#include "ship/controllers/route_controller.h"

#include "ship/database/database_helper.h"

#include <QDebug>

namespace ship {

namespace ps = patrol_statements;

namespace {
struct RouteLists {
    std::vector<RouteDatabaseModel> rows;
    std::vector<RouteDataList> routes;
    std::string failure;
};
} // namespace

QFuture<void> RouteController::getRouteDataFromDatabase(int loaderFlag)
{
    const int ticket = takeTicket();
    return DatabaseHelper::run([](SQLite::Database& db) {
        RouteLists lists;
        lists.rows = ps::getAllRoutes(db);
        try {
            for (const RouteDatabaseModel& row : lists.rows) {
                RouteDataList route = routeDataListFromJson(row.resource.value_or(""));
                route.routeId = row.routeId;
                lists.routes.push_back(std::move(route));
            }
        } catch (const std::exception& e) {
            // The list keeps the routes read before the unreadable row.
            lists.failure = e.what();
        }
        return lists;
    })
        .then(this,
            [this, ticket, loaderFlag](RouteLists lists) {
                if (!lists.failure.empty())
                    qDebug() << "e____" << lists.failure.c_str();
                if (isLatest(ticket)) {
                    routeRows = std::move(lists.rows);
                    routes = std::move(lists.routes);
                }
                clearLoader(loaderFlag);
            })
        .onFailed(this, [this, loaderFlag](const std::exception& e) {
            qDebug() << "e____" << e.what();
            clearLoader(loaderFlag);
        });
}

QFuture<void> RouteController::insertRoutesData(const RouteDataList& route)
{
    return DatabaseHelper::instance()
        .saveRoutes(route)
        .then(this, [this](int64_t) { return getRouteDataFromDatabase(1); })
        .unwrap()
        .onFailed(this, [this](const std::exception&) { closeLoader2(); });
}

QFuture<void> RouteController::updateRoutesData(const RouteDataList& route, const std::vector<PatrolDataList>& patrols)
{
    return DatabaseHelper::run([route, patrols = patrols](SQLite::Database& db) mutable {
        for (PatrolDataList& patrol : patrols) {
            for (RouteDataList& copy : patrol.routeDataList) {
                if (copy.routeName == route.routeName) {
                    copy = route;
                    ps::updatePatrol(db, patrol);
                    break;
                }
            }
        }
        ps::updateRoutes(db, route);
    })
        .then(this, [this] { return getRouteDataFromDatabase(1); })
        .unwrap()
        .onFailed(this, [this](const std::exception&) { closeLoader2(); });
}

QFuture<void> RouteController::deleteRoutes(std::optional<int64_t> routeId)
{
    if (!routeId)
        return QtFuture::makeReadyFuture();
    return DatabaseHelper::instance()
        .deleteRoute(*routeId)
        .then(this, [this](int) { return getRouteDataFromDatabase(1); })
        .unwrap()
        .onFailed(this, [](const std::exception&) {});
}

} // namespace ship
