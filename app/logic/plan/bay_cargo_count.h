#pragma once

#include "models/bay_list_data.h"

#include <string>
#include <vector>

// The distinct reefer and dangerous-goods container numbers among the cells of the plan (a 40-foot
// container's grey left-half mark included), in the order met.
struct BayCargoCount {
    std::vector<std::string> reeferNumberList;
    std::vector<std::string> imdgNumberList;

    // Reefer: a set temperature ("0" or "2") and no dangerous-goods mark. IMDG: a dangerous-goods mark
    // without a set temperature. A reefer carrying dangerous goods counts in neither.
    static BayCargoCount count(const std::vector<BayListData>& groups);
};
