#pragma once

#include <optional>
#include <string>

// The date-range fields of the report filter: dates "dd-MM-yyyy", times the hour without a leading
// zero and the minute with two digits ("9:05", "14:30").

enum class ReportDateField { StartDate, StartTime, EndDate, EndTime };

struct ReportDateTexts {
    std::string startDate;
    std::string startTime;
    std::string endDate;
    std::string endTime;
};

std::string reportFilterDateText(int year, int month, int day);
std::string reportFilterTimeText(int hour, int minute);

// The toast that refuses opening the field's picker, or none when it may open.
std::optional<std::string> reportDateFieldRefusal(ReportDateField field, const ReportDateTexts& texts);

// The store's bound: date, a blank, time and ":00".
std::string reportFilterBound(const std::string& date, const std::string& time);

// The toast that refuses "Go", or none when the range may be queried. Hours are read 0 to 23, so a
// range ending at 12:30 ends half an hour after noon.
std::optional<std::string> reportDateRangeRefusal(const ReportDateTexts& texts);
