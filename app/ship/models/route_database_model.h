#pragma once

#include "models/record_fields.h"

namespace ship {

// A raw row of routesList: the row key and the route's stored text.
struct RouteDatabaseModel {
    std::optional<int64_t> routeId;
    std::optional<std::string> resource;

    static constexpr auto fields()
    {
        return std::tuple { field("routeId", &RouteDatabaseModel::routeId),
            field("resource", &RouteDatabaseModel::resource) };
    }
    RECORD_CONVERSIONS(RouteDatabaseModel)
};

} // namespace ship
