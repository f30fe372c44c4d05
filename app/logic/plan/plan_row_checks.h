#pragma once

#include "models/data_info.h"

#include <string>
#include <vector>

// What the home screen looks at after a recalculation, found in one walk over the stowage rows (off the
// UI thread: a plan may hold 150,000 rows): the rows whose position is not a valid one, those whose
// number begins with "XXXX" (imported without one), and every row's number, in row order.
struct PlanRowChecks {
    std::vector<DataInfo> invalidPositions;
    std::vector<DataInfo> invalidNumbers;
    std::vector<std::string> planNumbers;

    static PlanRowChecks of(const std::vector<DataInfo>& rows);
};
