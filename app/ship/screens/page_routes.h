#pragma once

#include "kit/dialogs/navigator.h"

#include <QStringList>
#include <map>

namespace ship {

// The patrol module's named routes, handed to the application root as its named routes.
struct PageRoutes {
    // The eleven route names in table order.
    static QStringList routeNames();
    static std::map<QString, Navigator::RouteBuilder> appRoutes();
};

} // namespace ship
