#pragma once

#include "models/data_info.h"

#include <string>
#include <vector>

// What the home screen looks at after a recalculation, found in one walk over the stowage rows (off the
// UI thread: a plan may hold 150,000 rows): the rows whose position is not a valid one and those whose
// number begins with "XXXX" (imported without one).
struct PlanRowChecks {
    std::vector<DataInfo> invalidPositions;
    std::vector<DataInfo> invalidNumbers;

    static PlanRowChecks of(const std::vector<DataInfo>& rows);
};
