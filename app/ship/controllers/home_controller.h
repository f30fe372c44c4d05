#pragma once

#include "platform/services/file_picker.h"
#include "ship/controllers/list_holder.h"
#include "ship/models/patrol_data_list.h"

#include <QFuture>
#include <map>

namespace ship {

class PatrolController;
class RouteController;

// The checkpoint list of the patrol screens and the module's two bulk imports.
class HomeController : public ListHolder {
    Q_OBJECT
public:
    ~HomeController() override { life_.end(); }
    std::vector<CheckPointDataList> checkPoints;
    // Tag text to checkpoint; a later checkpoint of the same tag wins; an absent tag is keyed "null".
    std::map<std::string, CheckPointDataList> checkPointsByTag;

    static HomeController& to() { return ServiceLocator::find<HomeController>(); }
    void onInit() { getCheckPointData(0); }

    QFuture<void> getCheckPointData(int loaderFlag);
    // Refuses a tag already listed ("Tag is already added"); the caller reloads.
    QFuture<void> insertCheckPointData(const CheckPointDataList& checkPoint);
    // Gives true when the editor should close (written), false when refused or failed.
    QFuture<bool> updateCheckPointData(const CheckPointDataList& checkPoint, const std::string& previousTag,
        const std::vector<PatrolDataList>& patrols, const std::vector<RouteDataList>& routes);
    QFuture<void> deleteCheckPoint(std::optional<int64_t> checkPointId);

    // The seed sheet import of the first picked file ("xlsx"/"xlsm"; others are ignored). One
    // transaction; it reports through toasts and completes normally. The caller reloads the holders.
    QFuture<void> handleExcelFile(const std::optional<FilePickerResult>& pick, const std::string& userName);
    // Why the module data import refuses a file without checkpoints, routes and patrols (`{}`, `[]`).
    static constexpr const char* noModuleDataText = "the file holds no checkpoints, routes or patrols";
    // The module data import: pick, read, then replace the module's data in one transaction and reload.
    // Gives the pick result (nothing when cancelled); a failure fails the future and changes nothing: a
    // file the import cannot take fails it with patrol_imports::RefusedFile.
    QFuture<std::optional<FilePickerResult>> handleAllExcelFile(PatrolController& patrols, RouteController& routes);
};

} // namespace ship
