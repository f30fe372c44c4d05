/*
 * Checks which temperature and gas values turn red, first rule by rule and then through the report
 * tables that apply the rules to a row. The supply and return air rules have a fixed limit of half
 * a degree, while the input-alert rule looks up its limit by title in a list. reportCellIsRed
 * picks between them by table: the filter table follows the list, the other tables mark only the
 * two air temperatures.
 */
#include "logic/reports/report_alert_rules.h"
#include "logic/reports/report_table_columns.h"
#include "support/input_alert_rule.h"

#include <gtest/gtest.h>

namespace {

// The set temperature comes first here, but the functions under test take the air temperature
// first, so the calls swap the two.
struct AirCase {
    const char* setTemp;
    const char* air;
    bool red;
};

TEST(ReportAlertRules, SupplyAirIsMarkedOutsideHalfADegreeButColderFrozenSupplyIsNot)
{
    // The set temperature decides which side counts. At -25 only warmer air marks: -24.4 is 0.6
    // above and red, -26 is not. At -18 both sides mark beyond 0.5, and at -20 no difference
    // marks.
    const AirCase cases[] {
        { "-25", "-24.4", true }, // frozen: too warm
        { "-25", "-26", false }, // frozen: colder supply is fine
        { "-25", "-24.5", false }, // exactly 0.5 away
        { "-18", "-18.6", true }, // chilled: too cold counts
        { "-18", "-17.4", true },
        { "-18", "-17.5", false },
        { "-18", "-18.5", false },
        { "-20", "-30", false }, // exactly -20 never marks
        { "-20", "0", false },
        { "", "1.0", true }, // an empty set temperature counts as 0
        { "0.0", "abc", false }, // unreadable DAT counts as 0
        { " 4 ", "5", true },
    };
    for (const AirCase& c : cases)
        EXPECT_EQ(checkInputAlertToDat(c.air, c.setTemp), c.red) << c.setTemp << " / " << c.air;
}

TEST(ReportAlertRules, ReturnAirIsMarkedWhenTheRoundedDifferenceExceedsHalfADegree)
{
    // The difference is rounded to two decimals before it is compared with 0.5, so 0.504 does not
    // mark and 0.506 does. Both directions count.
    const AirCase cases[] {
        { "-18", "-17.49", true },
        { "-18", "-17.5", false },
        { "-18", "-18.504", false }, // rounds to 0.50
        { "-18", "-18.506", true }, // rounds to 0.51
        { "5", "", true }, // empty RAT counts as 0
        { "", "", false },
    };
    for (const AirCase& c : cases)
        EXPECT_EQ(checkInputAlertToRat(c.air, c.setTemp), c.red) << c.setTemp << " / " << c.air;
}

TEST(ReportAlertRules, RuleCheckUsesTheFirstRuleOfTheExactTitle)
{
    // The two delivery air rules have different limits to show which one is used: -15.5 is 2.5
    // from -18, more than the 2 of the first rule but less than the 10 of the second.
    const std::vector<InputAlertModel> rules { inputAlertRule("Loading temp - Set temp", std::nullopt),
        inputAlertRule("Delivery air temp - Set temp", 2.0, 1), inputAlertRule("Delivery air temp - Set temp", 10.0),
        inputAlertRule("CO2 (actual) - CO2(set)", 1.0) };
    struct Case {
        const char* first;
        const char* second;
        const char* title;
        bool red;
    };
    // The rule without a limit falls back to 5: -12.9 is 5.1 from -18 and marks, -13 is exactly 5
    // away and does not.
    const Case cases[] {
        { "-12.9", "-18", "Loading temp - Set temp", true }, // no limit: 5
        { "-13", "-18", "Loading temp - Set temp", false }, // exactly the limit
        { "abc", "-18", "Loading temp - Set temp", true }, // letters read as 0
        { "-15.5", "-18", "Delivery air temp - Set temp", true }, // switched off, still marks; first rule wins
        { "-15.5", "-18", "Delivery air temp - set temp", false }, // titles match exactly
        { "9", "1", "O2(actual) - O2(set)", false }, // no rule of the title
        { "2.1", "1", "CO2 (actual) - CO2(set)", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkInputAlertColor(c.first, c.second, c.title, rules), c.red) << c.title << " " << c.first;
}

TEST(ReportTableColumns, FilterTableMarksFiveCellsByTheRulesAndTheOtherTablesOnlyTheAirs)
{
    std::vector<InputAlertModel> rules;
    for (const char* title : { "Loading temp - Set temp", "Delivery air temp - Set temp",
             "Ret. air temp - Del. air temp", "CO2 (actual) - CO2(set)", "O2(actual) - O2(set)" })
        rules.push_back(inputAlertRule(title, 1.0));
    TempDataModel row;
    row.setTemp = " -18 ";
    row.loadingTemp = "-10";
    row.DAT = "-18.6"; // DAT rule holds, input-alert rule (limit 1) does not
    row.RAT = "-16"; // 2 from set, 2.6 from DAT
    row.CO2set = "5";
    row.CO2actual = "9";
    row.O2set = "21";
    // The actual O2 is 11 below the set value, so the filter table marks a shortfall as well as an
    // excess.
    row.O2actual = "10";

    std::vector<ReportColumn> redInFilter;
    std::vector<ReportColumn> redInHistory;
    // Both tables are asked about the same columns in the same order, so the expected lists below
    // must follow the column order of the history table.
    for (ReportColumn column : reportColumns(ReportTable::History)) {
        if (reportCellIsRed(ReportTable::Filter, column, row, rules))
            redInFilter.push_back(column);
        if (reportCellIsRed(ReportTable::History, column, row, rules))
            redInHistory.push_back(column);
    }
    using C = ReportColumn;
    // The gas alerts colour the set value, not the actual one. RAT is red in both tables for
    // different reasons: 2.6 from DAT against the limit of 1 here, 2 from the set temperature
    // against 0.5 in the history.
    EXPECT_EQ(redInFilter, (std::vector<C> { C::LoadingTemp, C::RAT, C::CO2set, C::O2set }));
    EXPECT_EQ(redInHistory, (std::vector<C> { C::DAT, C::RAT }));

    // Absent set and DAT read as 0.0 for the DAT rule; nothing colours without rules.
    EXPECT_FALSE(reportCellIsRed(ReportTable::Recent, C::DAT, TempDataModel {}, rules));
    // RAT is the cell that was red above, so only the empty rule list can make the difference.
    EXPECT_FALSE(reportCellIsRed(ReportTable::Filter, C::RAT, row, {}));
}

TEST(ReportTableColumns, TablesHaveTheirColumnsAndJoinedTexts)
{
    EXPECT_EQ(reportColumns(ReportTable::Recent).size(), 23u);
    EXPECT_EQ(reportColumns(ReportTable::Filter).size(), 22u);
    EXPECT_EQ(reportColumns(ReportTable::Filter).back(), ReportColumn::UserName);
    // The two tables word this header differently, with and without blanks around the "&", so the
    // texts cannot be shared.
    EXPECT_EQ(reportColumnHeader(ReportTable::Recent, ReportColumn::DateTime), "Report Date&Time");
    EXPECT_EQ(reportColumnHeader(ReportTable::History, ReportColumn::DateTime), "Report Date & Time");
    TempDataModel row;
    row.reportDate = "2024-03-05";
    row.reportTime = "9:5";
    row.loadingDate = "01-03-2024";
    row.otherInformation = "Plug 4";
    EXPECT_EQ(reportCellText(row, ReportColumn::DateTime), "2024-03-05 9:5");
    // The row has no loadingTime, and three blanks stand between the date and the information.
    EXPECT_EQ(reportCellText(row, ReportColumn::LoadingInformation), "01-03-2024   Plug 4");
    EXPECT_EQ(reportCellText(row, ReportColumn::Sea), "");
}

} // namespace
