/*
 * Keeps two tables shared by the whole program: one from target to the function that builds its
 * widget, one from link to address. Building looks up the target and runs its builder with the
 * caller's arguments; with no builder it makes a placeholder page or dialog, depending on the kind
 * of target. A change to the tables affects later lookups, not widgets already built. Nothing
 * locks the tables, so they should be filled and read on one thread.
 */
#include "ui/plan/home/home_routes.h"

#include "kit/dialogs/modal_dialog.h"
#include "ui/plan/home/home_placeholder_screen.h"
#include "ui/plan/home/home_route_arguments.h"

#include <map>

namespace {

// Created on the first call, so a registration made during static initialisation already finds the
// table ready.
std::map<HomeTarget, HomeRoutes::Builder>& builders()
{
    static std::map<HomeTarget, HomeRoutes::Builder> table;
    return table;
}

std::map<HomeRoutes::Link, std::string>& links()
{
    static std::map<HomeRoutes::Link, std::string> table;
    return table;
}

} // namespace

void HomeRoutes::setLink(Link link, std::string address)
{
    // Erasing on an empty address means a stored address is never empty, and link() can report
    // "not set" simply by finding no entry.
    if (address.empty())
        links().erase(link);
    else
        links()[link] = std::move(address);
}

std::optional<std::string> HomeRoutes::link(Link link)
{
    if (auto found = links().find(link); found != links().end())
        return found->second;
    return std::nullopt;
}

void HomeRoutes::set(HomeTarget target, Builder builder)
{
    // An empty std::function throws when called; erasing it instead keeps every stored builder
    // callable and brings the placeholder back.
    if (builder)
        builders()[target] = std::move(builder);
    else
        builders().erase(target);
}

bool HomeRoutes::isBuilt(HomeTarget target)
{
    return builders().contains(target);
}

QWidget* HomeRoutes::build(HomeTarget target)
{
    return build(target, HomeRouteArguments {});
}

QWidget* HomeRoutes::build(HomeTarget target, const HomeRouteArguments& arguments)
{
    // The builder's result is passed on as it is. The placeholder page below has no parent, so the
    // caller has to take it over.
    if (auto found = builders().find(target); found != builders().end())
        return found->second(arguments);
    if (isDialog(target))
        return HomePlaceholderScreen::dialog(nameOf(target));
    return new HomePlaceholderScreen(nameOf(target));
}

void HomeRoutes::showHelp(HomeTarget target, QWidget* parent)
{
    // The card stays on its barrier; a barrier made before there was a window to cover moves over this
    // one (moving the card instead would leave the barrier on top of it).
    if (auto* dialog = qobject_cast<ModalDialog*>(build(target))) {
        QWidget* barrier = dialog->barrier();
        // setParent() hides the widget it moves, so this has to come before showModal(). `parent`
        // must not be null, as its window is read here.
        if (barrier && barrier->parentWidget() != parent->window())
            barrier->setParent(parent->window());
        dialog->showModal();
    }
}

bool HomeRoutes::isDialog(HomeTarget target)
{
    // A new help target must be listed here; otherwise its placeholder is a page, which showHelp()
    // does not show.
    switch (target) {
    case HomeTarget::EdiFormatHelp:
    case HomeTarget::ContainerListFormatHelp:
    case HomeTarget::ExcelFormatHelp:
    case HomeTarget::InventoryExcelFormatHelp:
        return true;
    default:
        return false;
    }
}

QString HomeRoutes::nameOf(HomeTarget target)
{
    // Without a default case the compiler can warn when a new target has no name.
    switch (target) {
    case HomeTarget::ContainerInfoScreen:
        return "ContainerInfoScreen";
    case HomeTarget::AddContainerScreen:
        return "AddContainerScreen";
    case HomeTarget::CreateVoyageScreen:
        return "CreateVoyageScreen";
    case HomeTarget::CreateNewTempReport:
        return "CreateNewTempReport";
    case HomeTarget::BaplieExcelScreen:
        return "BaplieExcelScreen";
    case HomeTarget::DownloadFileFormatScreen:
        return "DownloadFileFormatScreen";
    case HomeTarget::ExportImportAllDataScreen:
        return "ExportImportAllDataScreen";
    case HomeTarget::ReportListScreen:
        return "ReportListScreen";
    case HomeTarget::SyncTempDataScreen:
        return "SyncTempDataScreen";
    case HomeTarget::ReeferInventoryScreen:
        return "ReeferInventoryScreen";
    case HomeTarget::RepairReportSummaryScreen:
        return "RepairReportSummaryScreen";
    // The one screen whose shown name differs from its enumerator.
    case HomeTarget::PatrolHomeScreen:
        return "HomeScreen";
    case HomeTarget::SettingsScreen:
        return "SettingsScreen";
    case HomeTarget::HowToUseScreen:
        return "HowToUseScreen";
    case HomeTarget::PrivacyPolicyScreen:
        return "PrivacyPolicyScreen";
    case HomeTarget::TermsAndConditionScreen:
        return "TermsAndConditionScreen";
    case HomeTarget::ContactUsScreen:
        return "ContactUsScreen";
    case HomeTarget::AppUpdateScreen:
        return "AppUpdateScreen";
    case HomeTarget::ProfileScreen:
        return "ProfileScreen";
    case HomeTarget::AppModeScreen:
        return "AppModeScreen";
    // The help targets give a readable title, which their placeholder dialog shows and also uses
    // in its sentence.
    case HomeTarget::EdiFormatHelp:
        return "Import baplie information";
    case HomeTarget::ContainerListFormatHelp:
        return "Import container list information";
    case HomeTarget::ExcelFormatHelp:
        return "Import reefer manifest";
    case HomeTarget::InventoryExcelFormatHelp:
        return "Import spares inventory";
    }
    // Reached only by a value outside the enumerators; the name is then empty.
    return {};
}
