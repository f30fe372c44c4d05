/*
 * Loads the stored routes and reloads them after each successful write, clearing loader2 at the
 * end. An update also rewrites the route copies embedded in the given patrols, but
 * PatrolController's own list keeps its old copies until it is reloaded.
 */
#include "ship/controllers/route_controller.h"

#include "ship/database/database_helper.h"

#include <QDebug>

namespace ship {

namespace ps = patrol_statements;

QFuture<void> RouteController::getRouteDataFromDatabase(int loaderFlag)
{
    return reloadStored(loaderFlag, &ps::getAllRoutes, &routeDataListFromJson, &RouteDatabaseModel::routeId,
        &RouteDataList::routeId, routeRows, routes);
}

QFuture<void> RouteController::insertRoutesData(const RouteDataList& route)
{
    return thenReload(DatabaseHelper::instance().saveRoutes(route), [this] { return getRouteDataFromDatabase(1); });
}

QFuture<void> RouteController::updateRoutesData(const RouteDataList& route, const std::vector<PatrolDataList>& patrols)
{
    // The patrols are copied into the task because it edits them on the store worker, apart from
    // the caller's list.
    return thenReload(DatabaseHelper::run([route, patrols = patrols](SQLite::Database& db) mutable {
        for (PatrolDataList& patrol : patrols) {
            for (RouteDataList& copy : patrol.routeDataList) {
                // Matches by name, unlike HomeController::updateCheckPointData, which matches by
                // routeId. A patrol without the route is not written.
                if (copy.routeName == route.routeName) {
                    copy = route;
                    ps::updatePatrol(db, patrol);
                    break;
                }
            }
        }
        ps::updateRoutes(db, route);
    }),
        [this] { return getRouteDataFromDatabase(1); });
}

QFuture<void> RouteController::deleteRoutes(std::optional<int64_t> routeId)
{
    if (!routeId)
        return QtFuture::makeReadyFuture();
    return thenReload(DatabaseHelper::instance().deleteRoute(*routeId), [this] { return getRouteDataFromDatabase(1); });
}

} // namespace ship

#include "moc_route_controller.cpp"
