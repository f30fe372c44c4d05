#include "logic/plan/plan_row_checks.h"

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

TempDataModel readingOf(std::optional<std::string> number)
{
    TempDataModel reading;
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

TEST(PlanRowChecks, orphanedNumbersAreTheReadingsNumbersMissingFromThePlanOnceEachInFirstOrder)
{
    const std::vector<TempDataModel> readings { readingOf("GONE2"), readingOf("KEEP1"), readingOf("GONE1"),
        readingOf("GONE2"), readingOf(std::nullopt), readingOf("keep1"), readingOf("KEEP1 ") };
    const DistinctTextList orphaned = PlanRowChecks::orphanedNumbers({ "KEEP1", "KEEP2" }, readings);
    // Exact texts: another letter case or a trailing blank is another number.
    EXPECT_EQ(orphaned.values(), (std::vector<std::string> { "GONE2", "GONE1", "keep1", "KEEP1 " }));
    EXPECT_TRUE(PlanRowChecks::orphanedNumbers({}, {}).empty());
}
