#pragma once

#include "logic/plan/mapping_info.h"
#include "models/bay_list_data.h"

#include <vector>

struct DataInfo;

// Paints the occupied cells with the colour of their port of discharge.
class Mapping {
public:
    // Ports take palette colours by first appearance among the rows with a valid position; each listed
    // cell is filled with its port's colour, every other cell keeps its fill. Paints `groups` in place.
    std::vector<BayListData>& updateColor(
        std::vector<BayListData>& groups, const std::vector<MappingInfo>& cells, const std::vector<DataInfo>& rows);
};
