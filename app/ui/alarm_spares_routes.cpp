/*
 * Registers factories for two screens with the container and home routes, so a screen is built
 * when its factory is called, not on registration.
 */
#include "ui/alarm_spares_routes.h"

#include "ui/container_screens_routes.h"
#include "ui/home/home_routes.h"
#include "ui/reefer_inventory_screen.h"
#include "ui/search_error_alarm_code_screen.h"
#include "ui/sync_spares_inventory_section.h"

void AlarmSparesRoutes::install()
{
    ContainerScreensRoutes::setAlarmCodeSearchScreen(
        [](const QString& alarmCode) -> QWidget* { return new SearchErrorAlarmCodeScreen(alarmCode.toStdString()); });
    HomeRoutes::set(HomeTarget::ReeferInventoryScreen,
        [](const HomeRouteArguments&) -> QWidget* { return new ReeferInventoryScreen; });
}

// Each call builds a new section, which the caller places.
SyncSparesInventorySection* AlarmSparesRoutes::syncSparesSection(SyncSparesScreenHost& host, QWidget* parent)
{
    return new SyncSparesInventorySection(host, parent);
}
