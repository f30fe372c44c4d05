#pragma once

#include "models/record_fields.h"

namespace ship {

// A raw row of patrolList: the row key and the patrol's stored text.
struct PatrolDatabaseModel {
    std::optional<int64_t> patrolId;
    std::optional<std::string> resource;

    static constexpr auto fields()
    {
        return std::tuple { field("patrolId", &PatrolDatabaseModel::patrolId),
            field("resource", &PatrolDatabaseModel::resource) };
    }
    RECORD_CONVERSIONS(PatrolDatabaseModel)
};

} // namespace ship
