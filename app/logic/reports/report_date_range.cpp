/*
 * Formats the report filter's date and time fields and returns the message that stops a step taken
 * too early. The fields fill up from start to end: a picker is refused until the fields it depends
 * on have text. Before a query, reportDateRangeRefusal joins each date and time with
 * reportFilterBound, parses both and compares them.
 */
#include "logic/reports/report_date_range.h"

#include "platform/core/date_patterns.h"

#include <cstdio>

std::string reportFilterDateText(int year, int month, int day)
{
    char text[16];
    // 5 March 2024 gives "05-03-2024".
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", day, month, year);
    return text;
}

std::string reportFilterTimeText(int hour, int minute)
{
    char text[8];
    std::snprintf(text, sizeof text, "%d:%02d", hour, minute);
    return text;
}

std::optional<std::string> reportDateFieldRefusal(ReportDateField field, const ReportDateTexts& texts)
{
    switch (field) {
    case ReportDateField::StartDate:
        return std::nullopt;
    case ReportDateField::StartTime:
        if (texts.startDate.empty())
            return "Please Select Start Date First";
        return std::nullopt;
    case ReportDateField::EndDate:
    case ReportDateField::EndTime:
        if (texts.startDate.empty() || texts.startTime.empty())
            return "Please Select Start Date&Time First";
        // Only the end time needs the end date; the end date itself opens once the start is
        // complete.
        if (field == ReportDateField::EndTime && texts.endDate.empty())
            return "Please Select End Date First";
        return std::nullopt;
    }
    return std::nullopt;
}

std::string reportFilterBound(const std::string& date, const std::string& time)
{
    return date + " " + time + ":00";
}

std::optional<std::string> reportDateRangeRefusal(const ReportDateTexts& texts)
{
    if (texts.startDate.empty() || texts.startTime.empty())
        return "Please Select Start Date&Time";
    if (texts.endDate.empty() || texts.endTime.empty())
        return "Please Select End Date&Time";
    // "H" reads the one-digit hours the time fields hold as well as two-digit ones.
    static const DatePattern bound("dd-MM-yyyy H:mm:ss");
    const auto start = bound.parse(reportFilterBound(texts.startDate, texts.startTime));
    const auto end = bound.parse(reportFilterBound(texts.endDate, texts.endTime));
    // A text that does not parse and a range whose start equals its end are refused with this same
    // message.
    if (!start || !end || !(*end > *start))
        return "Start Date&Time is grater than End Date&Time";
    return std::nullopt;
}
