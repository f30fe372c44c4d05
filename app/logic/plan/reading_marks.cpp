/*
 * Sorts readings into lists of container numbers, stripped of spaces so that differently spaced
 * spellings meet in one form. `lists` collects faults and alerts itself and leaves the open report
 * to `openReport`.
 */
#include "logic/plan/reading_marks.h"

#include <algorithm>

namespace reading_marks {

std::string markNumber(const std::string& containerNumber)
{
    std::string number = containerNumber;
    std::erase(number, ' ');
    return number;
}

OpenReport openReport(const std::vector<ReadingMark>& readings, const std::vector<std::string>& header)
{
    const std::string date = header.size() > 0 ? header[0] : std::string();
    const std::string time = header.size() > 1 ? header[1] : std::string();
    OpenReport report;
    for (const ReadingMark& reading : readings) {
        if (reading.reportDate != date || reading.reportTime != time)
            continue;
        // The stamp is judged per reading, so a container with both kinds of reading in the report
        // ends up in both lists.
        report.readings.push_back(reading);
        (reading.stamped ? report.stamped : report.unstamped).append(markNumber(reading.containerNo.value_or("")));
    }
    return report;
}

Lists lists(const std::vector<ReadingMark>& readings, const std::vector<std::string>& header)
{
    Lists made;
    for (const ReadingMark& reading : readings) {
        // Readings with neither mark are passed over before any number is cleaned; one with both
        // goes into both lists.
        if (!reading.fault && !reading.inputAlert)
            continue;
        const std::string number = markNumber(reading.containerNo.value_or(""));
        if (reading.fault)
            made.faults.append(number);
        if (reading.inputAlert)
            made.inputAlerts.append(number);
    }
    // An empty header leaves the report without a value, which differs from an open report with no
    // readings.
    if (!header.empty())
        made.report = openReport(readings, header);
    made.readings = readings;
    return made;
}

} // namespace reading_marks
