#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

struct DataInfo;
struct TempDataModel;
struct VoyageModel;

class QWidget;

// The container module's way in and out. The home screen builds the container screen and the voyage,
// report and add-container forms through the first group; the container screen reaches the
// repair-report chooser and the alarm-code search, which live in other modules, through the second
// group: until those modules register their screens, a named placeholder page stands in.
class ContainerScreensRoutes {
public:
    // Plugs the container screen and the voyage, report and add-container forms into the home
    // screen's routes, and the alarm-code search into the container screen. Run once at start-up.
    static void install();

    // Into the module (the home screen's buttons and bay-cell tap).
    static QWidget* containerInfoScreen(const DataInfo& container, const std::optional<TempDataModel>& storedReading,
        std::optional<bool> reportClosed, const std::optional<VoyageModel>& voyage,
        const std::optional<std::string>& reportDate, const std::optional<std::string>& reportTime);
    static QWidget* createVoyageScreen(bool isNew, const std::optional<VoyageModel>& voyage);
    static QWidget* createNewTempReport();
    static QWidget* addContainerScreen(const std::optional<VoyageModel>& voyage);
    // The report list's "Update" of a row.
    static QWidget* updateTempDataScreen(const TempDataModel& reading);

    // Out of the module.
    using RepairReportFactory = std::function<QWidget*(const std::optional<TempDataModel>& reading,
        const std::optional<DataInfo>& manifestRow, const VoyageModel& voyage, const std::string& containerType,
        const std::string& containerNumber, const std::string& text, const std::string& baroti)>;
    using AlarmCodeSearchFactory = std::function<QWidget*(const QString& alarmCode)>;
    static void setRepairReportScreen(RepairReportFactory factory);
    static void setAlarmCodeSearchScreen(AlarmCodeSearchFactory factory);
    static QWidget* repairReportScreen(const std::optional<TempDataModel>& reading,
        const std::optional<DataInfo>& manifestRow, const VoyageModel& voyage, const std::string& containerType,
        const std::string& containerNumber, const std::string& text, const std::string& baroti);
    static QWidget* alarmCodeSearchScreen(const QString& alarmCode);

    // The home screen that replaces the whole stack after a move, a delete or a container update.
    static QWidget* homeScreen(bool skipStartChecks, bool showDesktopInvitation);
};
