#include "ui/stowage/exchange_screens_routes.h"

#include "ui/plan/home/home_routes.h"
#include "ui/stowage/baplie_excel_screen.h"
#include "ui/stowage/download_file_format_screen.h"
#include "ui/stowage/export_import_all_data_screen.h"
#include "ui/stowage/import_help_dialog.h"

void ExchangeScreensRoutes::install()
{
    HomeRoutes::set(HomeTarget::BaplieExcelScreen, [](const HomeRouteArguments&) { return new BaplieExcelScreen; });
    HomeRoutes::set(
        HomeTarget::DownloadFileFormatScreen, [](const HomeRouteArguments&) { return new DownloadFileFormatScreen; });
    HomeRoutes::set(
        HomeTarget::ExportImportAllDataScreen, [](const HomeRouteArguments&) { return new ExportImportAllDataScreen; });
    HomeRoutes::set(
        HomeTarget::EdiFormatHelp, [](const HomeRouteArguments&) { return ImportHelpDialog::ediFormatPopup(); });
    HomeRoutes::set(HomeTarget::ContainerListFormatHelp,
        [](const HomeRouteArguments&) { return ImportHelpDialog::containerListFormatPopup(); });
    HomeRoutes::set(
        HomeTarget::ExcelFormatHelp, [](const HomeRouteArguments&) { return ImportHelpDialog::excelFormatPopup(); });
    HomeRoutes::set(HomeTarget::InventoryExcelFormatHelp,
        [](const HomeRouteArguments&) { return ImportHelpDialog::inventoryExcelFormatPopup(); });
}
