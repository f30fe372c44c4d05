#include "ui/alarm_spares_routes.h"

#include "common/common_widget.h"
#include "ui/reefer_inventory_screen.h"
#include "ui/search_error_alarm_code_screen.h"
#include "ui/sync_spares_inventory_section.h"

std::map<QString, Navigator::RouteBuilder> AlarmSparesRoutes::routes()
{
    return {
        { searchErrorAlarmCodeRoute,
            [](const QVariant& arguments) -> QWidget* {
                return new SearchErrorAlarmCodeScreen(arguments.toString().toStdString());
            } },
        { reeferInventoryRoute, [](const QVariant&) -> QWidget* { return new ReeferInventoryScreen; } },
    };
}

void AlarmSparesRoutes::openAlarmCodeSearch(QWidget* from, const QString& code)
{
    CommonWidget::removeAlarmCodes();
    if (Navigator* navigator = Navigator::of(from))
        navigator->push(new SearchErrorAlarmCodeScreen(code.toStdString()));
}

void AlarmSparesRoutes::openReeferInventory(QWidget* from)
{
    if (Navigator* navigator = Navigator::of(from))
        navigator->push(new ReeferInventoryScreen);
}

SyncSparesInventorySection* AlarmSparesRoutes::syncSparesSection(SyncSparesScreenHost& host, QWidget* parent)
{
    return new SyncSparesInventorySection(host, parent);
}
