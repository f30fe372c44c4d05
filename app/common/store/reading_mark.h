#pragma once

#include <optional>
#include <string>

// The few fields of a reading that the home screen's marks need, read instead of the whole row: a voyage
// may hold hundreds of thousands of readings.
struct ReadingMark {
    std::optional<std::string> containerNo;
    std::optional<std::string> reportDate;
    std::optional<std::string> reportTime;
    bool fault = false; // an error code that is not empty
    bool inputAlert = false; // haveInputAlerts is 0
    bool stamped = false; // createdTempReportDate is not NULL
};
