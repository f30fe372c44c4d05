#pragma once

#include "common/store/reading_mark.h"
#include "platform/core/distinct_text_list.h"

#include <optional>
#include <string>
#include <vector>

// The home screen's marks that come from the readings, made from the few fields each reading needs
// (ReadingMark) so that a voyage of hundreds of thousands of readings is handled off the window's thread
// and held as the screen needs it.
namespace reading_marks {

// A container number as the mark lists hold it: every space removed.
std::string markNumber(const std::string& containerNumber);

// The open report's readings and the containers with a reading that has a creation stamp or has none.
struct OpenReport {
    std::vector<ReadingMark> readings;
    DistinctTextList stamped;
    DistinctTextList unstamped;
};

struct Lists {
    std::vector<ReadingMark> readings;
    DistinctTextList faults; // a reading with an error code
    DistinctTextList inputAlerts; // a reading that raised input alerts
    std::optional<OpenReport> report; // only with an open report
};

// The readings of the report whose date and time are the header's first two entries ("" when missing).
OpenReport openReport(const std::vector<ReadingMark>& readings, const std::vector<std::string>& header);
// Every list; the open report's only when `header` is not empty.
Lists lists(const std::vector<ReadingMark>& readings, const std::vector<std::string>& header);

} // namespace reading_marks
