/*
 * Checks when a return air temperature is marked against its set temperature, both given as text,
 * including values that are missing or unreadable.
 */
#include "logic/reports/report_export_cells.h"

#include <gtest/gtest.h>

namespace report_exports {

namespace {

// Stands for a value never stored. Two of these differ by 0 and give no mark.
const OptionalText absent;

TEST(ReportWorkbookMarksTest, returnAirIsMarkedBeyondHalfADegreeAfterRoundingToHundredths)
{
    // The limit itself is allowed: 0.50 passes and 0.51 is marked, above or below the set
    // temperature.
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

} // namespace
} // namespace report_exports
