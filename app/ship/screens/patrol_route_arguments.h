#pragma once

#include "models/login_user_detail.h"
#include "ship/models/patrol_data_list.h"
#include "ship/models/view_patrol_modal.h"

#include <QMetaType>
#include <QVariant>
#include <optional>

namespace ship {

// The arguments objects of the patrol module's named routes.
struct UserArgument {
    std::optional<LoginUserDetail> user;
};

struct CheckPointArgument {
    CheckPointDataList checkPoint;
    std::optional<LoginUserDetail> user;
};

// The user record a route was opened with, when the argument carries one.
inline std::optional<LoginUserDetail> userOf(const QVariant& arguments)
{
    if (arguments.canConvert<UserArgument>())
        return arguments.value<UserArgument>().user;
    return std::nullopt;
}

} // namespace ship

Q_DECLARE_METATYPE(ship::UserArgument)
Q_DECLARE_METATYPE(ship::CheckPointArgument)
Q_DECLARE_METATYPE(ship::RouteDataList)
Q_DECLARE_METATYPE(ship::PatrolDataList)
Q_DECLARE_METATYPE(ship::ViewPatrolModal)
