/*
 * Builds the container module's pages and keeps two replaceable factories for the repair report
 * and the alarm-code search. install() hands the home screen callbacks that unpack its route
 * arguments and call the builders here, and it also registers the alarm-code search. The two
 * factory-backed routes look up their factory at the moment of the call, so a registration made
 * later takes effect on the next opening. Widgets are created without a parent and returned as
 * plain pointers, leaving ownership to whoever receives them.
 */
#include "ui/containers/container_screens_routes.h"

#include "models/data_info.h"
#include "ui/alarms_spares/search_error_alarm_code_screen.h"
#include "ui/containers/add_container_screen.h"
#include "ui/containers/container_info_screen.h"
#include "ui/containers/create_new_temp_report.h"
#include "ui/containers/create_voyage_screen.h"
#include "ui/containers/update_temp_data_screen.h"
#include "ui/pending_module_screen.h"
#include "ui/plan/home/home_route_arguments.h"
#include "ui/plan/home/home_routes.h"
#include "ui/splash_routes.h"

namespace {

// The factory is a function-local static, created on first use, so it can be set from other static
// initialisers whatever their order. It starts as an empty std::function.
ContainerScreensRoutes::RepairReportFactory& repairFactory()
{
    static ContainerScreensRoutes::RepairReportFactory factory;
    return factory;
}

ContainerScreensRoutes::AlarmCodeSearchFactory& alarmFactory()
{
    static ContainerScreensRoutes::AlarmCodeSearchFactory factory;
    return factory;
}

} // namespace

void ContainerScreensRoutes::install()
{
    // Without a container in the arguments the page is built on a default DataInfo, so the pointer
    // is not dereferenced when it is absent.
    HomeRoutes::set(HomeTarget::ContainerInfoScreen, [](const HomeRouteArguments& a) {
        return containerInfoScreen(
            a.container ? *a.container : DataInfo {}, a.reading, a.reportSaved, a.voyage, a.reportDate, a.reportTime);
    });
    HomeRoutes::set(
        HomeTarget::AddContainerScreen, [](const HomeRouteArguments& a) { return addContainerScreen(a.voyage); });
    HomeRoutes::set(HomeTarget::CreateVoyageScreen,
        [](const HomeRouteArguments& a) { return createVoyageScreen(a.newVoyage, a.voyage); });
    HomeRoutes::set(HomeTarget::CreateNewTempReport, [](const HomeRouteArguments&) { return createNewTempReport(); });
    // Only the alarm-code search is registered here. The repair report shows its placeholder until
    // setRepairReportScreen is called with a factory.
    setAlarmCodeSearchScreen(
        [](const QString& alarmCode) { return new SearchErrorAlarmCodeScreen(alarmCode.toStdString()); });
}

QWidget* ContainerScreensRoutes::containerInfoScreen(const DataInfo& container,
    const std::optional<TempDataModel>& storedReading, std::optional<bool> reportClosed,
    const std::optional<VoyageModel>& voyage, const std::optional<std::string>& reportDate,
    const std::optional<std::string>& reportTime)
{
    return new ContainerInfoScreen(container, storedReading, reportClosed, voyage, reportDate, reportTime);
}

QWidget* ContainerScreensRoutes::createVoyageScreen(bool isNew, const std::optional<VoyageModel>& voyage)
{
    return new CreateVoyageScreen(isNew, voyage);
}

QWidget* ContainerScreensRoutes::createNewTempReport()
{
    return new CreateNewTempReport;
}

QWidget* ContainerScreensRoutes::addContainerScreen(const std::optional<VoyageModel>& voyage)
{
    return new AddContainerScreen(voyage);
}

QWidget* ContainerScreensRoutes::updateTempDataScreen(const TempDataModel& reading)
{
    return new UpdateTempDataScreen(reading);
}

// Replaces the factory held before; passing an empty function brings the placeholder page back.
void ContainerScreensRoutes::setRepairReportScreen(RepairReportFactory factory)
{
    repairFactory() = std::move(factory);
}

void ContainerScreensRoutes::setAlarmCodeSearchScreen(AlarmCodeSearchFactory factory)
{
    alarmFactory() = std::move(factory);
}

QWidget* ContainerScreensRoutes::repairReportScreen(const std::optional<TempDataModel>& reading,
    const std::optional<DataInfo>& manifestRow, const VoyageModel& voyage, const std::string& containerType,
    const std::string& containerNumber, const std::string& text, const std::string& baroti)
{
    // Calling an empty std::function throws std::bad_function_call, so it is tested first and the
    // placeholder is returned instead.
    if (repairFactory())
        return repairFactory()(reading, manifestRow, voyage, containerType, containerNumber, text, baroti);
    return new PendingModuleScreen("CreateRepairReportScreen");
}

QWidget* ContainerScreensRoutes::alarmCodeSearchScreen(const QString& alarmCode)
{
    // The same test as for the repair report; after install() the factory is set and the real
    // search page opens.
    if (alarmFactory())
        return alarmFactory()(alarmCode);
    return new PendingModuleScreen("SearchErrorAlarmCodeScreen");
}

QWidget* ContainerScreensRoutes::homeScreen(bool skipStartChecks, bool showDesktopInvitation)
{
    return SplashRoutes::homeScreen(skipStartChecks, showDesktopInvitation);
}
