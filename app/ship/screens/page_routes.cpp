/*
 * Connects the module's page names with functions that build the pages for the navigator. The
 * names stand both in the list of routeNames and as keys in appRoutes, so a page that is added,
 * renamed or removed has to be changed in both.
 */
#include "ship/screens/page_routes.h"

#include "ship/screens/add_check_point_screen.h"
#include "ship/screens/add_patrol_screen.h"
#include "ship/screens/add_routes.h"
#include "ship/screens/check_point_list_screen.h"
#include "ship/screens/export_import_all_data_screen.h"
#include "ship/screens/home_screen.h"
#include "ship/screens/patrol_list_screen.h"
#include "ship/screens/patrol_route_arguments.h"
#include "ship/screens/routes_list_screen.h"
#include "ship/screens/start_select_patrol.h"
#include "ship/screens/view_complete_patrol.h"
#include "ship/screens/view_patrol_screen.h"

namespace ship {

QStringList PageRoutes::routeNames()
{
    return { "/HomeScreen", "/UpdateCheckPoint", "/SelectRoutes", "/SelectPatrols", "/StartSelectPatrol",
        "/ViewCompletePatrol", "/ViewPatrolScreen", "/AddRoutes", "/AddPatrolScreen", "/AddCheckPointScreen",
        "/ExportImportAllData" };
}

std::map<QString, Navigator::RouteBuilder> PageRoutes::appRoutes()
{
    // Each builder returns a new page without a parent, so its caller has to take ownership.
    std::map<QString, Navigator::RouteBuilder> routes;
    routes["/HomeScreen"] = [](const QVariant&) { return new HomeScreen; };
    routes["/UpdateCheckPoint"] = [](const QVariant& arguments) { return new CheckPointListScreen(userOf(arguments)); };
    routes["/SelectRoutes"] = [](const QVariant&) { return new RoutesListScreen; };
    routes["/SelectPatrols"] = [](const QVariant&) { return new PatrolListScreen; };
    // value() gives a default-constructed object when the argument is missing or of another type,
    // so the page then opens with empty data instead of failing. The other builders that call
    // value() behave the same way.
    routes["/StartSelectPatrol"]
        = [](const QVariant& arguments) { return new StartSelectPatrol(arguments.value<PatrolDataList>()); };
    routes["/ViewCompletePatrol"] = [](const QVariant&) { return new ViewCompletePatrol; };
    routes["/ViewPatrolScreen"]
        = [](const QVariant& arguments) { return new ViewPatrolScreen(arguments.value<ViewPatrolModal>()); };
    routes["/AddRoutes"] = [](const QVariant& arguments) { return new AddRoutes(arguments.value<RouteDataList>()); };
    routes["/AddPatrolScreen"]
        = [](const QVariant& arguments) { return new AddPatrolScreen(arguments.value<PatrolDataList>()); };
    routes["/AddCheckPointScreen"] = [](const QVariant& arguments) -> QWidget* {
        // The checkpoint list packs the checkpoint and the user into this one argument, since a
        // route carries a single value.
        const CheckPointArgument argument = arguments.value<CheckPointArgument>();
        return new AddCheckPointScreen(argument.checkPoint, argument.user);
    };
    routes["/ExportImportAllData"]
        = [](const QVariant& arguments) { return new ExportImportAllDataScreen(userOf(arguments)); };
    return routes;
}

} // namespace ship
