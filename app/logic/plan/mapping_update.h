#pragma once

#include "logic/plan/mapping_info.h"
#include "models/bay_list_data.h"

#include <vector>

// Collects the occupied cells of the bay plan.
class MappingUpdate {
public:
    // Groups in order, rows top to bottom, columns left to right: every cell with a value other than -1
    // that holds a container. A 40-foot container's grey left-half mark has no value and is not counted.
    std::vector<MappingInfo> updateDestinationMapping(const std::vector<BayListData>& groups);

private:
    std::vector<MappingInfo> mappingInfoList_;
};
