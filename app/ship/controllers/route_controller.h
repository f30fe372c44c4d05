#pragma once

#include "ship/controllers/list_holder.h"
#include "ship/models/patrol_data_list.h"
#include "ship/models/route_database_model.h"

#include <QFuture>

namespace ship {

// The route list of the patrol screens, each route's id taken from its row key.
class RouteController : public ListHolder {
    Q_OBJECT
public:
    ~RouteController() override { life_.end(); }
    std::vector<RouteDataList> routes;
    std::vector<RouteDatabaseModel> routeRows;

    static RouteController& to() { return ServiceLocator::find<RouteController>(); }
    void onInit() { getRouteDataFromDatabase(0); }

    QFuture<void> getRouteDataFromDatabase(int loaderFlag);
    QFuture<void> insertRoutesData(const RouteDataList& route);
    // Patrol copies bearing the route's name are replaced, then the route row is rewritten.
    QFuture<void> updateRoutesData(const RouteDataList& route, const std::vector<PatrolDataList>& patrols);
    QFuture<void> deleteRoutes(std::optional<int64_t> routeId);
};

} // namespace ship
