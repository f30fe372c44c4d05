/*
 * Sorts plan rows into those with an unusable position and those whose number starts with XXXX,
 * keeping the order of the rows; one row can land in both lists.
 */
#include "logic/plan/plan_row_checks.h"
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

} // namespace

TEST(PlanRowChecks, listsBadPositionsAndNumberlessRows)
{
    // XXXXBAD fails both checks. The row without any number has a valid position and is in neither
    // list, and the repeated GOOD1 is not reported, as duplicates are no concern of these checks.
    const std::vector<DataInfo> rows { row("GOOD1", "010282"), row("TIER42", "010242"), row("XXXX010482", "010482"),
        row("XXXXBAD", "0104"), row(std::nullopt, "010682"), row("NOPOS", std::nullopt), row("GOOD1", "010282") };
    const PlanRowChecks checks = PlanRowChecks::of(rows);
    EXPECT_EQ(numbersOf(checks.invalidPositions), (std::vector<std::string> { "TIER42", "XXXXBAD", "NOPOS" }));
    EXPECT_EQ(numbersOf(checks.invalidNumbers), (std::vector<std::string> { "XXXX010482", "XXXXBAD" }));
}
