/*
 * Registers a factory that builds the report list screen from the home route's reefer count and
 * placed numbers.
 */
#include "ui/reports/report_list_routes.h"

#include "ui/plan/home/home_route_arguments.h"
#include "ui/plan/home/home_routes.h"
#include "ui/reports/report_list_screen.h"

void installReportListRoutes()
{
    HomeRoutes::set(HomeTarget::ReportListScreen, [](const HomeRouteArguments& arguments) {
        return new ReportListScreen(arguments.reeferCount, arguments.placedNumbers);
    });
}
