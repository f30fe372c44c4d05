#include "logic/plan/plan_row_checks.h"
#include "logic/plan/reading_marks.h"
#include "models/data_info.h"

#include <gtest/gtest.h>

namespace {

DataInfo row(std::optional<std::string> number, std::optional<std::string> baroti)
{
    DataInfo info;
    info.containerNumber = std::move(number);
    info.baroti = std::move(baroti);
    return info;
}

std::vector<std::string> numbersOf(const std::vector<DataInfo>& rows)
{
    std::vector<std::string> numbers;
    for (const DataInfo& info : rows)
        numbers.push_back(info.containerNumber.value_or("-"));
    return numbers;
}

ReadingMark readingOf(std::optional<std::string> number)
{
    ReadingMark reading;
    reading.containerNo = std::move(number);
    return reading;
}

} // namespace

TEST(PlanRowChecks, listsBadPositionsAndNumberlessRowsAndEveryNumberInRowOrder)
{
    const std::vector<DataInfo> rows { row("GOOD1", "010282"), row("TIER42", "010242"), row("XXXX010482", "010482"),
        row("XXXXBAD", "0104"), row(std::nullopt, "010682"), row("NOPOS", std::nullopt), row("GOOD1", "010282") };
    const PlanRowChecks checks = PlanRowChecks::of(rows);
    EXPECT_EQ(numbersOf(checks.invalidPositions), (std::vector<std::string> { "TIER42", "XXXXBAD", "NOPOS" }));
    EXPECT_EQ(numbersOf(checks.invalidNumbers), (std::vector<std::string> { "XXXX010482", "XXXXBAD" }));
    EXPECT_EQ(checks.planNumbers,
        (std::vector<std::string> { "GOOD1", "TIER42", "XXXX010482", "XXXXBAD", "NOPOS", "GOOD1" }));
}

TEST(ReadingMarks, orphanedNumbersAreTheReadingsNumbersMissingFromThePlanOnceEachInFirstOrder)
{
    const std::vector<ReadingMark> readings { readingOf("GONE2"), readingOf("KEEP1"), readingOf("GONE1"),
        readingOf("GONE2"), readingOf(std::nullopt), readingOf("keep1"), readingOf("KEEP1 ") };
    const std::vector<std::string> orphaned = reading_marks::orphanedNumbers(readings, { "KEEP1", "KEEP2" });
    // Exact texts: another letter case or a trailing blank is another number.
    EXPECT_EQ(orphaned, (std::vector<std::string> { "GONE2", "GONE1", "keep1", "KEEP1 " }));
    EXPECT_TRUE(reading_marks::orphanedNumbers({}, {}).empty());
}
