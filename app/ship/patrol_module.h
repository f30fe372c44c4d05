#pragma once

#include "models/record_fields.h"

#include <QFuture>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ship {

// What the rest of the application reaches of the patrol module. The screens' side plugs the module's
// named routes and home screen in at start-up (installHomeRoutes), so the module needs no screen of theirs.
class PatrolModule {
public:
    static constexpr const char* sampleSheet = "assets/examples/NFC_Checkpoints_and_routes_default.xlsx";

    // First run: fills the patrol store from the sample sheet, awaits the reloads of the registered
    // holders and redraws the application. Fails when the sheet cannot be copied out of the assets.
    static QFuture<void> seedFromSampleSheet(const std::string& userName);

    // Every holder's watchers and every widget redraw (after an import that filled an empty module).
    static void redrawApplication();

    // Clear-all: drops the three list holders; the next patrol home screen registers new ones.
    static void clearHolders();

    // The patrol lists of the work-data file, as the all-data document's elements.
    struct WorkData {
        std::vector<OrderedJson> checkPointsData;
        std::vector<OrderedJson> routesData;
        std::vector<OrderedJson> patrolsData;
        std::vector<OrderedJson> completedPatrolData;
    };
    static QFuture<WorkData> workDataLists();
};

} // namespace ship
