#pragma once

#include "platform/navigator.h"

#include <QString>
#include <map>

class QWidget;
class SyncSparesInventorySection;
class SyncSparesScreenHost;

// How the alarm-code search, the spares inventory screen and the spares section are reached.
//   - the container screen's "?" beside "Err/Alarm code": openAlarmCodeSearch(this, fieldText);
//   - the drawer's spares entry: openReeferInventory(this);
//   - the "Sync temp & spares" screen: syncSparesSection(host) placed in its column.
// The named routes can be merged into the application's routes (RootApplication::setAppRoutes).
class AlarmSparesRoutes {
public:
    static constexpr const char* searchErrorAlarmCodeRoute = "/searchErrorAlarmCode";
    static constexpr const char* reeferInventoryRoute = "/reeferInventory";

    // The two routes; the search takes its code as a QString argument (none: empty).
    static std::map<QString, Navigator::RouteBuilder> routes();

    // Forgets the code picked in an earlier visit, then pushes the search with `code`.
    static void openAlarmCodeSearch(QWidget* from, const QString& code);
    static void openReeferInventory(QWidget* from);
    static SyncSparesInventorySection* syncSparesSection(SyncSparesScreenHost& host, QWidget* parent = nullptr);
};
