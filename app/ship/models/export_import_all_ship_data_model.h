#pragma once

#include "ship/models/patrol_data_list.h"
#include "ship/models/view_patrol_modal.h"

namespace ship {

// The module data file: every checkpoint, route, patrol and run row, moved from one installation to another.
struct ExportImportAllShipDataModel {
    std::vector<CheckPointDataList> checkPointsData;
    std::vector<RouteDataList> routesData;
    std::vector<PatrolDataList> patrolsData;
    std::vector<ViewPatrolModal> completedPatrolData;

    // A missing or null key gives an empty list.
    static ExportImportAllShipDataModel fromJson(const OrderedJson& map);
    OrderedJson toJson() const;
};

} // namespace ship
