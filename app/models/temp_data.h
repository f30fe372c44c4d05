#pragma once

#include <string>

// One reading slot of the monitoring record: a report date and time and the reading shown there.
// The report list also keeps its latest report date-times in it, with both readings empty.
struct TempData {
    std::string morningReading;
    std::string afternoonReading;
    std::string reportDate;
    std::string reportTime;

    bool operator==(const TempData&) const = default;
};
