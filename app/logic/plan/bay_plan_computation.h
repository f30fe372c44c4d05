#pragma once

#include "logic/plan/bay_cargo_count.h"
#include "logic/plan/mapping_info.h"
#include "models/bay_list_data.h"
#include "models/mapping_display_data.h"

#include <memory>
#include <string>
#include <vector>

struct DataInfo;

// Everything one recalculation derives from the stowage rows, computed in one go away from the screen:
// the grid, the cargo counts, the occupied cells, their colours and the port summary.
struct BayPlanComputation {
    // The rows the cells point into; kept alive with the groups.
    std::shared_ptr<const std::vector<DataInfo>> rows;
    std::vector<BayListData> groups;
    BayCargoCount cargo;
    std::vector<MappingInfo> placedCells;
    std::vector<MappingDisplayData> portSummary;
    // The number of each placed container, in walk order: what the report list matches with the stored
    // manifest, without the cells.
    std::shared_ptr<const std::vector<std::string>> placedNumbers;

    // Runs the steps in order; a step that finds nothing leaves the later ones empty.
    static BayPlanComputation compute(std::shared_ptr<const std::vector<DataInfo>> rows);
};
