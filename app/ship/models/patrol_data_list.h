#pragma once

#include "ship/models/route_data_list.h"

namespace ship {

// One patrol: a name, copies of its routes and whether it is active (only an active patrol is run).
struct PatrolDataList {
    std::optional<int64_t> patrolId;
    std::optional<std::string> patrolName;
    std::vector<RouteDataList> routeDataList;
    std::optional<bool> isStarted;

    static PatrolDataList fromJson(const OrderedJson& map);
    OrderedJson toJson() const;
    OrderedJson toJsonLocal() const;

    bool operator==(const PatrolDataList&) const = default;
};

std::string patrolDataListToText(const PatrolDataList& patrol);
PatrolDataList patrolDataListFromJson(const std::string& text);

} // namespace ship
