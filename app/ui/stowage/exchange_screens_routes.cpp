/*
 * Registers one builder for each exchange screen in HomeRoutes; a builder ignores its route
 * arguments and returns a new widget without passing a parent, so the route's caller has to take
 * it over. The last call adds the help dialogs' builders.
 */
#include "ui/stowage/exchange_screens_routes.h"

#include "ui/plan/home/home_routes.h"
#include "ui/stowage/baplie_excel_screen.h"
#include "ui/stowage/download_file_format_screen.h"
#include "ui/stowage/export_import_all_data_screen.h"
#include "ui/stowage/import_help_routes.h"

void ExchangeScreensRoutes::install()
{
    HomeRoutes::set(HomeTarget::BaplieExcelScreen, [](const HomeRouteArguments&) { return new BaplieExcelScreen; });
    HomeRoutes::set(
        HomeTarget::DownloadFileFormatScreen, [](const HomeRouteArguments&) { return new DownloadFileFormatScreen; });
    HomeRoutes::set(
        HomeTarget::ExportImportAllDataScreen, [](const HomeRouteArguments&) { return new ExportImportAllDataScreen; });
    installImportHelpRoutes();
}
