/*
 * Connects the alarm-code search and the spares inventory to their entry points by handing over
 * factories; neither screen is built until its factory runs.
 */
#include "ui/alarms_spares/alarm_spares_routes.h"

#include "ui/alarms_spares/reefer_inventory_screen.h"
#include "ui/alarms_spares/search_error_alarm_code_screen.h"
#include "ui/alarms_spares/sync_spares_inventory_section.h"
#include "ui/containers/container_screens_routes.h"
#include "ui/plan/home/home_routes.h"

void AlarmSparesRoutes::install()
{
    ContainerScreensRoutes::setAlarmCodeSearchScreen(
        [](const QString& alarmCode) -> QWidget* { return new SearchErrorAlarmCodeScreen(alarmCode.toStdString()); });
    // The route arguments are ignored, as the inventory screen is built without any.
    HomeRoutes::set(HomeTarget::ReeferInventoryScreen,
        [](const HomeRouteArguments&) -> QWidget* { return new ReeferInventoryScreen; });
}

SyncSparesInventorySection* AlarmSparesRoutes::syncSparesSection(SyncSparesScreenHost& host, QWidget* parent)
{
    return new SyncSparesInventorySection(host, parent);
}
