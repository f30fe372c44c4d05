/*
 * Builds the bay plan in a fixed order, each step using earlier results: groups, cargo counts,
 * placed cells, colors, port summary. Without groups or placed cells it returns early and leaves
 * the later results unset. `rows` must not be null.
 */
#include "logic/bay_plan_computation.h"

#include "logic/bay.h"
#include "logic/mapping.h"
#include "logic/mapping_color_data.h"
#include "logic/mapping_update.h"

BayPlanComputation BayPlanComputation::compute(std::shared_ptr<const std::vector<DataInfo>> rows)
{
    BayPlanComputation result;
    result.rows = std::move(rows);
    result.groups = Bay().startBayCalculation(*result.rows);
    if (result.groups.empty())
        return result;
    result.cargo = BayCargoCount::count(result.groups);
    result.placedCells = MappingUpdate().updateDestinationMapping(result.groups);
    if (result.placedCells.empty())
        return result;
    Mapping().updateColor(result.groups, result.placedCells, *result.rows);
    result.portSummary = MappingColorData().mappingColorFunction(*result.rows);
    return result;
}
