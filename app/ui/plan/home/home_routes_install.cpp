#include "ui/plan/home/home_routes_install.h"

#include "ship/database/database_helper.h"
#include "ship/screens/home_screen.h"
#include "ship/screens/page_routes.h"
#include "ui/accounts/account_form_parts.h"
#include "ui/plan/home/home_route_arguments.h"
#include "ui/plan/home/home_routes.h"
#include "ui/root_application.h"

void installHomeRoutes()
{
    // The patrol module's named routes are the root's only named routes.
    RootApplication::setAppRoutes(ship::PageRoutes::appRoutes());
    // Logout, account deletion and a different account's sign-in empty the patrol store.
    AccountFormParts::setPatrolCleaner(
        [](bool withRuns) { return ship::DatabaseHelper::instance().cleanDatabase(withRuns); });
    // The drawer's "Onboard NFC Patrols" tile.
    HomeRoutes::set(HomeTarget::PatrolHomeScreen,
        [](const HomeRouteArguments& arguments) -> QWidget* { return new ship::HomeScreen(arguments.user); });
}
