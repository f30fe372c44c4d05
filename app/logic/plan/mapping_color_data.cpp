/*
 * Works in two passes: the first opens a summary row for each port, the second adds each container
 * to its port's row.
 */
#include "logic/plan/mapping_color_data.h"

#include "logic/plan/bay_position.h"
#include "logic/plan/mapping_color.h"
#include "models/data_info.h"

std::vector<MappingDisplayData> MappingColorData::mappingColorFunction(const std::vector<DataInfo>& rows)
{
    // Both members outlive the call, so a repeated call must start by emptying them.
    summaryRows_.clear();
    rowOfPort_.clear();
    for (const DestinationColor& port : destinationColors(rows)) {
        rowOfPort_.emplace(port.destination, summaryRows_.size());
        summaryRows_.push_back(MappingDisplayData { port.color, port.destination });
    }
    for (const DataInfo& row : rows) {
        const auto position = BayPosition::parse(row.baroti);
        if (!position)
            continue;
        // The lookup cannot miss, because destinationColors applies the same position test and the
        // same "" for a missing port; `at` would throw if the two rules drifted apart.
        MappingDisplayData& summary = summaryRows_[rowOfPort_.at(row.portOfDestination.value_or(""))];
        const double weight = readCargoWeight(row.cargoWeightMt);
        if (position->bay % 2 == 1) {
            ++summary.count20;
            summary.weight20 += weight;
        } else {
            ++summary.count40;
            summary.weight40 += weight;
        }
    }
    return summaryRows_;
}
