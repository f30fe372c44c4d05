/*
 * Builds a lookup from port to colour, then reaches each listed cell through its stored indexes
 * instead of searching the grid.
 */
#include "logic/plan/mapping.h"

#include "logic/plan/mapping_color.h"
#include "models/data_info.h"

#include <string>
#include <unordered_map>

std::vector<BayListData>& Mapping::updateColor(
    std::vector<BayListData>& groups, const std::vector<MappingInfo>& cells, const std::vector<DataInfo>& rows)
{
    std::unordered_map<std::string, uint32_t> colorOfPort;
    for (const DestinationColor& port : destinationColors(rows))
        colorOfPort.emplace(port.destination, port.color);
    for (const MappingInfo& info : cells) {
        auto color = colorOfPort.find(info.destination);
        if (color == colorOfPort.end())
            continue;
        // The indexes are used as they are, so `cells` must come from these same groups, with
        // their sizes unchanged.
        groups[info.bayIndex].cells[info.row][info.column].color = color->second;
    }
    return groups;
}
