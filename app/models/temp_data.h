#pragma once

#include <string>

// One reading column of the monitoring record: a report date and time and the supply air read then.
// The report list keeps its latest report date-times in the same record, with both readings empty.
struct TempData {
    std::string morningReading; // up to and including 12:00, or the reading at the slot's date and time
    std::string afternoonReading; // after 12:00
    std::string reportDate; // "yyyy-MM-dd" as stored; empty for a blank slot
    std::string reportTime; // as stored; empty for a blank slot

    // The reading the form shows for the slot.
    const std::string& shownReading() const { return morningReading.empty() ? afternoonReading : morningReading; }
    bool operator==(const TempData&) const = default;
};
