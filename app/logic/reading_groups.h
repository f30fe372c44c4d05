#pragma once

#include "models/temp_data.h"
#include "models/temp_data_model.h"

#include <cstddef>
#include <vector>

// The readings grouped by container, as the report list and the readings exchange show them.
struct ReadingGroups {
    // One group per container, in the order the containers first appear; each group newest report first.
    std::vector<TempDataModel> history;
    // The first (newest) row of each group, in group order.
    std::vector<TempDataModel> distinctContainers;
    // The newest ten distinct report date-times, oldest first (both readings empty).
    std::vector<TempData> latestReportDateTimes;
};

inline constexpr std::size_t latestReportDateTimeCount = 10;

// `rows` in the store's row order. Only `containerNo`, `reportDate` and `reportTime` are read, so light
// rows (id, container, date, time) group as well as full ones. Rows without a container number belong to
// no group and are left out. Report dates are "yyyy-MM-dd"; within a date the later time (hour and minute)
// comes first; a row whose date or time does not read comes after those that do, keeping its order.
ReadingGroups groupReadings(const std::vector<TempDataModel>& rows);
