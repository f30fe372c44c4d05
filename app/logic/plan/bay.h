#pragma once

#include "models/bay_list_data.h"

#include <string>
#include <vector>

struct DataInfo;

// Computes the drawable grid of every group of bays from the stowage rows. One instance serves one
// recalculation; it keeps no state between calls.
class Bay {
public:
    // The groups in ascending key order, empty when no row has a valid position. Reads only `baroti` and
    // `cargoWeightMt`; the cells point into `rows`, which must outlive the result.
    std::vector<BayListData> startBayCalculation(const std::vector<DataInfo>& rows) const;

    // The label of the group with key k: "(" k+1 ")" k+2.
    static std::string bayLabelFor(int bayKey);
};
