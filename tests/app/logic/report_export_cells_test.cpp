#include "logic/report_export_cells.h"

#include <gtest/gtest.h>

using namespace report_exports;

namespace {

const OptionalText absent;

TEST(ReportMarkRulesTest, supplyAirIsMarkedOnlyOutsideHalfADegreeAndColdSupplyIsFineForFrozenCargo)
{
    const struct {
        OptionalText setTemp;
        OptionalText dat;
        bool marked;
    } cases[] = {
        { "-25", "-24.4", true }, { "-25", "-26", false }, // frozen: colder supply air is harmless
        { "-25", "-24.5", false }, // exactly half a degree is not out
        { "-18", "-18.6", true }, { "-18", "-17.5", false }, { "-18", "-17.4", true },
        { "-20", "-10", false }, // the boundary set point never marks
        { "-20", "-30", false }, { "", "1.0", true }, // an empty set temperature counts as 0
        { absent, "-0.4", false }, { " -18 ", " -18.60 ", true }, // blanks around the texts
        { "-18", "abc", true }, // a DAT that is no number counts as 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkInputAlertToDat(c.dat, c.setTemp), c.marked)
            << "set " << c.setTemp.value_or("<absent>") << " DAT " << c.dat.value_or("<absent>");
}

TEST(ReportMarkRulesTest, returnAirIsMarkedBeyondHalfADegreeAfterRoundingToHundredths)
{
    const struct {
        OptionalText setTemp;
        OptionalText rat;
        bool marked;
    } cases[] = {
        { "-18.0", "-18.6", true }, // 0.60
        { "-18.0", "-18.5", false }, // 0.50
        { "-18.00", "-17.40", true }, { "-18", "-17.49", true }, // 0.51
        { "-18", "-17.5", false }, { "-18", "-17.504", false }, // -17.50 after rounding
        { "", "0.6", true }, // empty counts as 0
        { absent, absent, false }, { "0.4", "abc", false }, // not a number counts as 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(returnAirMarked(c.setTemp, c.rat), c.marked)
            << "set " << c.setTemp.value_or("<absent>") << " RAT " << c.rat.value_or("<absent>");
}

TEST(ReportMarkRulesTest, ruleCheckUsesTheFirstRuleOfTheExactTitleOnOrOff)
{
    const std::vector<InputAlertModel> rules {
        { 1, "Loading temp - Set temp", std::nullopt, 0 }, // no limit: 5
        { 2, "Delivery air temp - Set temp", 1.0, 1 }, // switched off, still marks
        { 3, "Delivery air temp - Set temp", 10.0, 0 }, // a later duplicate is not used
        { 4, std::nullopt, 0.0, 0 },
    };
    const struct {
        OptionalText first;
        OptionalText second;
        const char* title;
        bool marked;
    } cases[] = {
        { "-12.9", "-18", "Loading temp - Set temp", true },
        { "-13", "-18", "Loading temp - Set temp", false }, // exactly the limit
        { "abc", "-18", "Loading temp - Set temp", true }, // letters count as 0
        { "-16.9", "-18", "Delivery air temp - Set temp", true },
        { "-17", "-18", "Delivery air temp - Set temp", false },
        { " -16.5 ", absent, "Delivery air temp - Set temp", true }, // absent as 0
        { "100", "0", "Ret. air temp - Del. air temp", false }, // no rule of that title
        { "100", "0", "loading temp - set temp", false }, // titles match exactly
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkInputAlertColor(c.first, c.second, c.title, rules), c.marked)
            << c.title << ": " << c.first.value_or("<absent>") << " vs " << c.second.value_or("<absent>");
}

} // namespace
