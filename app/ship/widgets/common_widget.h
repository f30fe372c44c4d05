#pragma once

#include "ship/models/route_data_list.h"

#include <vector>

namespace ship {

// The patrol module's comparisons behind every duplicate test of routes and patrols.
class CommonWidget {
public:
    // Equal when both hold the same tag numbers the same number of times, in any order.
    static bool areListsEqual(const std::vector<CheckPointDataList>& a, const std::vector<CheckPointDataList>& b);
    // Equal when the routes pair up one to one by name with checkpoint lists equal by areListsEqual.
    static bool arePatrolListsEqual(const std::vector<RouteDataList>& a, const std::vector<RouteDataList>& b);
};

} // namespace ship
