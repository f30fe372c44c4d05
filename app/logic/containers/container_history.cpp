/*
 * Orders a container's readings for display and lists the columns to show. sortHistory compares
 * dates first and turns times into numbers with readTime only when the dates are equal.
 * historyColumns pairs each header with a pointer to the member holding its text, so one loop can
 * fill a table row.
 */
#include "logic/containers/container_history.h"

#include <algorithm>
#include <charconv>

namespace {

// Hour and minute of a report time "H:m"; none for any other text.
std::optional<std::pair<int, int>> readTime(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    const auto colon = text->find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    int hour = 0;
    int minute = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    auto first = std::from_chars(begin, begin + colon, hour);
    auto second = std::from_chars(begin + colon + 1, end, minute);
    // Each number must fill its side of the colon, so "9:05:30" and "9:05 " count as unreadable.
    if (first.ec != std::errc() || first.ptr != begin + colon || second.ec != std::errc() || second.ptr != end)
        return std::nullopt;
    return std::pair { hour, minute };
}

} // namespace

void sortHistory(std::vector<TempDataModel>& rows)
{
    // Rows that tie on date and time keep the order they came in.
    std::stable_sort(rows.begin(), rows.end(), [](const TempDataModel& a, const TempDataModel& b) {
        const std::string& dateA = a.reportDate ? *a.reportDate : std::string();
        const std::string& dateB = b.reportDate ? *b.reportDate : std::string();
        if (dateA != dateB)
            return dateA > dateB;
        const auto timeA = readTime(a.reportTime);
        const auto timeB = readTime(b.reportTime);
        // On one date, rows without a readable time come after those with one.
        if (timeA.has_value() != timeB.has_value())
            return timeA.has_value();
        // Compared as number pairs, 10:0 is later than 9:5; as text, "9" would rank above "1".
        if (timeA && *timeA != *timeB)
            return *timeA > *timeB;
        return false;
    });
}

const std::vector<HistoryColumn>& historyColumns()
{
    using T = TempDataModel;
    static const std::vector<HistoryColumn> columns { { "Report date", &T::reportDate },
        { "ContainerNo", &T::containerNo }, { "stowagePosition", &T::stowagePosition }, { "POL", &T::POL },
        { "POD", &T::POD }, { "commodity", &T::commodity }, { "temp", &T::loadingTemp }, { "DAT", &T::DAT },
        { "RAT", &T::RAT }, { "Fresh Air", &T::freshAir }, { "CO2(set)", &T::CO2set }, { "CO2(actual)", &T::CO2actual },
        { "O2(set)", &T::O2set }, { "O2(actual)", &T::O2actual }, { "CA", &T::CA }, { "CT", &T::CT },
        { "Ambient", &T::AmbientTemp }, { "Sea", &T::SeaWaterTemp }, { "Remark", &T::remark },
        { "Error code", &T::errorCode } };
    return columns;
}
