#pragma once

#include "platform/core/shared_rows.h"

#include <vector>

struct DataInfo;

// A plan of a 24,000-TEU ship for the benchmarks: bays 01 to 95, rows 00 to 24, deck tiers 82 to 98 and
// hold tiers 02 to 20, a third of the boxes 40-foot, a dozen ports, some reefers and dangerous goods.
// The same seed gives the same plan every run.
std::vector<DataInfo> shipPlan(int count);
// The same plan held as the screens and the plan's computation hold their rows.
SharedRows<DataInfo> sharedShipPlan(int count);
