#include "engine/app_entry.h"
#include "ui/accounts/login_screen.h"
#include "ui/alarms_spares/alarm_spares_routes.h"
#include "ui/containers/container_screens_routes.h"
#include "ui/info/info_screens_routes.h"
#include "ui/plan/home/home_routes_install.h"
#include "ui/repair_report/repair_report_routes.h"
#include "ui/reports/report_list_routes.h"
#include "ui/reports/sync_temp_data_screen.h"
#include "ui/root_application_startup.h"
#include "ui/stowage/exchange_screens_routes.h"

// The engine calls this once its view exists; command-line arguments are not used.
extern "C" __attribute__((visibility("default"))) void vantrel_app_main()
{
    // The account service answers the splash's sign-in check, and sign-in is the splash's other destination.
    LoginScreen::install();
    ContainerScreensRoutes::install();
    installInfoScreens();
    AlarmSparesRoutes::install();
    installHomeRoutes();
    installRepairReportRoutes();
    ExchangeScreensRoutes::install();
    installReportListRoutes();
    SyncTempDataScreen::install();
    startApplication([](QWidget* root) { engine::runApp(root); });
}
