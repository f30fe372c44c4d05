#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

class QWidget;
// Declared only: the modules that fill or read the arguments include home_route_arguments.h.
struct HomeRouteArguments;

// Every screen and dialog the home screen opens that another module builds. Until a module plugs its
// builder in, the target opens a placeholder page (or dialog) that names it.
enum class HomeTarget {
    ContainerInfoScreen,
    AddContainerScreen,
    CreateVoyageScreen,
    CreateNewTempReport,
    BaplieExcelScreen,
    DownloadFileFormatScreen,
    ExportImportAllDataScreen,
    ReportListScreen,
    SyncTempDataScreen,
    ReeferInventoryScreen,
    RepairReportSummaryScreen,
    PatrolHomeScreen,
    SettingsScreen,
    HowToUseScreen,
    PrivacyPolicyScreen,
    TermsAndConditionScreen,
    ContactUsScreen,
    AppUpdateScreen,
    ProfileScreen,
    AppModeScreen,
    // Help dialogs of the four imports: their builders return a ModalDialog, which the caller shows.
    EdiFormatHelp,
    ContainerListFormatHelp,
    ExcelFormatHelp,
    InventoryExcelFormatHelp,
};

// The one registry behind the home screen's links to other modules. A module plugs its screen in with
// one line at start-up, before the root is built:
//
//   HomeRoutes::set(HomeTarget::ReportListScreen, [](const HomeRouteArguments& a) {
//       return new ReportListScreen(a.reeferCount, a.placedNumbers);
//   });
//
// The home screen pushes `HomeRoutes::build(target, arguments)` on its navigator (a help dialog target
// is shown with showModal() instead) and keeps its own return actions; a closing screen pops itself
// with its result as usual. Passing an empty builder puts the placeholder back (tests do so).
class HomeRoutes {
public:
    using Builder = std::function<QWidget*(const HomeRouteArguments& arguments)>;

    static void set(HomeTarget target, Builder builder);
    static bool isBuilt(HomeTarget target);
    // A new page (or dialog) for the target; its placeholder while no module has plugged one in. The first
    // form opens it with no arguments.
    static QWidget* build(HomeTarget target);
    static QWidget* build(HomeTarget target, const HomeRouteArguments& arguments);
    // Builds a help dialog target and shows it over `parent`'s window.
    static void showHelp(HomeTarget target, QWidget* parent);

    // The two addresses the drawer opens; settings of the information module, which sets only those
    // that are set in this installation, at start-up. The drawer hides the tile of an address not set.
    enum class Link { DesktopDownloadPage, StoreReviewPage };
    static void setLink(Link link, std::string address);
    static std::optional<std::string> link(Link link);

    // The target's class name, as the placeholder shows it ("ReportListScreen").
    static QString nameOf(HomeTarget target);
    static bool isDialog(HomeTarget target);
};
