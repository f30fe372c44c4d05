#pragma once

#include <cstdint>
#include <string>

// A local date and time with the epoch milliseconds, as file names and message headers need them.
// Tests pass a fixed one.
struct BaplieTimestamp {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int64_t epochMilliseconds = 0;

    static BaplieTimestamp now();

    // "yyMMdd" followed by "HHmm" with `separator` between the two (24-hour clock).
    std::string compact(const char* separator) const;
    // "dd-MM-yyyy"
    std::string dayMonthYear() const;
    // "yyyyMMdd"
    std::string yearMonthDay() const;
};
