/*
 * Registers one factory per home target, so the home screen can create screens without naming
 * their classes. All factories receive the same argument bundle, and each passes on just the parts
 * its screen takes. It also hands the account forms a function that cleans the patrol database.
 */
#include "ui/home/home_routes_install.h"

#include "ship/database/database_helper.h"
#include "ui/account_form_parts.h"
#include "ui/container_screens_routes.h"
#include "ui/home/home_routes.h"
#include "ui/settings_screen.h"

void installHomeRoutes()
{
    HomeRoutes::set(HomeTarget::ContainerInfoScreen, [](const HomeRouteArguments& a) {
        // A route opened without a container gets a default-constructed one, since the screen
        // takes a value here.
        return ContainerScreensRoutes::containerInfoScreen(
            a.container.value_or(DataInfo {}), a.reading, a.reportSaved, a.voyage, a.reportDate, a.reportTime);
    });
    HomeRoutes::set(HomeTarget::AddContainerScreen,
        [](const HomeRouteArguments& a) { return ContainerScreensRoutes::addContainerScreen(a.voyage); });
    HomeRoutes::set(HomeTarget::CreateVoyageScreen,
        [](const HomeRouteArguments& a) { return ContainerScreensRoutes::createVoyageScreen(a.newVoyage, a.voyage); });
    HomeRoutes::set(HomeTarget::CreateNewTempReport,
        [](const HomeRouteArguments&) { return ContainerScreensRoutes::createNewTempReport(); });
    HomeRoutes::set(HomeTarget::SettingsScreen, [](const HomeRouteArguments&) { return new SettingsScreen; });
    // The database instance is looked up when the cleaner runs, not during this registration.
    AccountFormParts::setPatrolCleaner(
        [](bool withRuns) { return ship::DatabaseHelper::instance().cleanDatabase(withRuns); });
}
