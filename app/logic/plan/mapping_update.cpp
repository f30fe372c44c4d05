/*
 * Flattens the grids into one list whose entries carry the indexes needed to reach each cell
 * again.
 */
#include "logic/plan/mapping_update.h"

#include "models/data_info.h"

std::vector<MappingInfo> MappingUpdate::updateDestinationMapping(const std::vector<BayListData>& groups)
{
    // The list is a member, so cells from an earlier call must be dropped first.
    mappingInfoList_.clear();
    for (size_t bayIndex = 0; bayIndex < groups.size(); ++bayIndex) {
        const auto& cells = groups[bayIndex].cells;
        for (size_t row = 0; row < cells.size(); ++row) {
            for (size_t column = 0; column < cells[row].size(); ++column) {
                const BayDisplayData& cell = cells[row][column];
                // The container test alone would not do, as the grey half of a 40-foot container
                // also holds a container.
                if (cell.value == -1 || !cell.container)
                    continue;
                mappingInfoList_.push_back(MappingInfo { static_cast<int>(bayIndex), static_cast<int>(column),
                    static_cast<int>(row), cell.container->portOfDestination.value_or("") });
            }
        }
    }
    return mappingInfoList_;
}
