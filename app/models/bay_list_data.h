#pragma once

#include "models/bay_display_data.h"

#include <string>
#include <vector>

// One group of three bays k, k+1 and k+2 (k = 1, 5, 9, ...) with its drawable grid.
struct BayListData {
    int bayKey = 0;
    // "(" k+1 ")" k+2, for example "(2)3".
    std::string bayLabel;
    // Rows of cells; every group of one computation has the same shape.
    std::vector<std::vector<BayDisplayData>> cells;
};
