/*
 * Chains the plan's calculations so that each one works on what the earlier ones produced: grid,
 * counts, occupied cells, colours, port summary.
 */
#include "logic/plan/bay_plan_computation.h"

#include "logic/plan/bay.h"
#include "logic/plan/mapping.h"
#include "logic/plan/mapping_color_data.h"
#include "logic/plan/mapping_update.h"
#include "logic/plan/placed_containers.h"
#include "models/data_info.h"

BayPlanComputation BayPlanComputation::compute(std::shared_ptr<const std::vector<DataInfo>> rows)
{
    BayPlanComputation result;
    // The result takes its share of the rows before the grid is built, since the cells will point
    // into them.
    result.rows = std::move(rows);
    result.groups = Bay().startBayCalculation(*result.rows);
    if (result.groups.empty())
        return result;
    result.cargo = BayCargoCount::count(result.groups);
    result.placedNumbers = std::make_shared<const std::vector<std::string>>(::placedNumbers(result.groups));
    result.placedCells = MappingUpdate().updateDestinationMapping(result.groups);
    if (result.placedCells.empty())
        return result;
    // The indexes in `placedCells` refer to this same `groups` vector, which is repainted in
    // place.
    Mapping().updateColor(result.groups, result.placedCells, *result.rows);
    result.portSummary = MappingColorData().mappingColorFunction(*result.rows);
    return result;
}
