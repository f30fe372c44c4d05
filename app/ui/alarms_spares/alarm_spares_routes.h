#pragma once

class QWidget;
class SyncSparesInventorySection;
class SyncSparesScreenHost;

// How the alarm-code search, the spares inventory screen and the spares section are reached.
class AlarmSparesRoutes {
public:
    // Plugs the two screens in at start-up: the container screen's "?" beside "Err/Alarm code" opens
    // the alarm-code search with the field's text, and the drawer's spares entry opens the inventory.
    static void install();
    // The "Sync Spares Inventory" section, for the "Sync temp & spares" screen to place in its column.
    static SyncSparesInventorySection* syncSparesSection(SyncSparesScreenHost& host, QWidget* parent = nullptr);
};
