/*
 * Runs the alarm code search for several makes and compares the codes of the returned rows, order
 * included. Typed text matches anywhere inside a row's code once blanks and case are set aside,
 * and the last test pins the search key that carries this rule.
 */
#include "common/catalogues/alarm_code_search.h"

#include <gtest/gtest.h>

namespace {

// Rows must carry a code, as it is read straight out of its optional.
std::vector<std::string> codes(const std::vector<AlarmCodeModel>& rows)
{
    std::vector<std::string> list;
    for (const AlarmCodeModel& row : rows)
        list.push_back(*row.alarmCode);
    return list;
}

} // namespace

TEST(AlarmCodeSearchTest, keepsTheRowsWhoseCodeHoldsTheTypedTextIgnoringBlanksAndCase)
{
    // Typed "10" finds 102 by its start and 510 by its end, while one Daikin row lists several
    // codes and is returned whole for any of them, as for E303.
    const struct {
        const char* make;
        const char* typed;
        std::vector<std::string> expected;
    } cases[] = {
        { "Carrier", "al 03", { "AL03" } },
        { "Daikin", "E303", { "F301 E303 E305 E307 E311" } },
        { "Starcool", "b69", { "720+B69" } },
        { "Starcool", "10", { "102", "105", "108", "510", "610", "710", "810" } },
        { "Daikin", "f5",
            { "F528 F53D E105 E523 E524 E525 E528 E53D", "F52E F52F F53B E52D E52E E52F", "F536 F53B F53C E536 E53C",
                "F53A" } },
        { "Daikin", "e413(lpt)e415", { "E413 (LPT)  E415 (HPT)" } },
        { "Carrier", "AL9", {} },
        { "Starcool", "9 0 0", { "900" } },
        { "any other make", "E441", { "E441" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(alarm_code_search::search(c.make, c.typed)), c.expected) << c.make << " / " << c.typed;
}

TEST(AlarmCodeSearchTest, blanksOnlyKeepEveryRowOfTheMakeInTableOrder)
{
    const std::vector<AlarmCodeModel> rows = alarm_code_search::search("Carrier", "  \t ");
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows.front().alarmCode, "AL03");
    EXPECT_EQ(rows.back().alarmCode, "AL72");
    EXPECT_EQ(alarm_code_search::search("Starcool", " ").size(), 129u);
    EXPECT_EQ(alarm_code_search::search("Daikin", " ").size(), 42u);
}

TEST(AlarmCodeSearchTest, theSearchKeyDropsEveryRunOfWhiteSpaceAndLowersTheCase)
{
    EXPECT_EQ(alarm_code_search::searchKey(" Communication\tInterrupted  (E5FF)\n"), "communicationinterrupted(e5ff)");
    // The full-width bracket stays as typed, since the key changes nothing but white space and
    // case.
    EXPECT_EQ(alarm_code_search::searchKey("E409 (EOS）E411"), "e409(eos）e411");
    EXPECT_EQ(alarm_code_search::searchKey("   "), "");
}
