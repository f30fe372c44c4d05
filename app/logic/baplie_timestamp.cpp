/*
 * Reads the system clock once, so that the local calendar fields and the epoch milliseconds
 * describe the same moment, and formats the calendar fields as zero-padded text.
 */
#include "logic/baplie_timestamp.h"

#include <chrono>
#include <cstdio>
#include <ctime>

BaplieTimestamp BaplieTimestamp::now()
{
    const auto clock = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(clock);
    std::tm local {};
    localtime_r(&seconds, &local);
    BaplieTimestamp stamp;
    // std::tm counts years from 1900 and months from 0.
    stamp.year = local.tm_year + 1900;
    stamp.month = local.tm_mon + 1;
    stamp.day = local.tm_mday;
    stamp.hour = local.tm_hour;
    stamp.minute = local.tm_min;
    stamp.epochMilliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(clock.time_since_epoch()).count();
    return stamp;
}

std::string BaplieTimestamp::compact(const char* separator) const
{
    char text[64];
    // Year 2031, month 4, day 9 at 17:05 with separator ":" gives "310409:1705".
    std::snprintf(text, sizeof text, "%02d%02d%02d%s%02d%02d", year % 100, month, day, separator, hour, minute);
    return text;
}

std::string BaplieTimestamp::dayMonthYear() const
{
    char text[64];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", day, month, year);
    return text;
}

std::string BaplieTimestamp::yearMonthDay() const
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return text;
}
