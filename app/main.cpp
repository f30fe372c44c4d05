#include "engine/app_entry.h"
#include "ui/alarm_spares_routes.h"
#include "ship/patrol_module.h"
#include "ui/container_screens_routes.h"
#include "ui/exchange_screens_routes.h"
#include "ui/home/home_routes_install.h"
#include "ui/info_screens_routes.h"
#include "ui/login_screen.h"
#include "ui/repair_report/create_repair_report_screen.h"
#include "ui/report_list_routes.h"
#include "ui/root_application_startup.h"

// The engine calls this once its view exists; command-line arguments are not used.
extern "C" __attribute__((visibility("default"))) void vantrel_app_main()
{
    // The account service answers the splash's sign-in check, and sign-in is the splash's other destination.
    LoginScreen::install();
    ContainerScreensRoutes::install();
    installInfoScreens();
    AlarmSparesRoutes::install();
    ship::PatrolModule::install();
    installHomeRoutes();
    CreateRepairReportScreen::install();
    ExchangeScreensRoutes::install();
    installReportListRoutes();
    startApplication([](QWidget* root) { engine::runApp(root); });
}
