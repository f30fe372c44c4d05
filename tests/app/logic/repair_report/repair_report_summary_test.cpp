/*
 * Checks the summary of repair reports in three steps: the sort by date, the text made from the
 * stored part names and the finished workbook. Dates are read as day/month/year, and a text in
 * another form counts as undated. The workbook lists the reports from row 7 on in the order it is
 * given, so sorting is a separate call that has to come first.
 */
#include "logic/repair_report/repair_report_summary.h"
#include "support/xlsx_sheet_facts.h"

#include <gtest/gtest.h>

namespace {

// Sets just the date and the container number, and the other fields stay at their defaults. The
// sort test uses the container number as a name for the report.
RepairReportData report(const char* date, const char* container)
{
    RepairReportData r;
    r.selectedDate = date;
    r.containerNo = container;
    return r;
}

TEST(RepairSummaryTest, newestDateFirstAndUndatedReportsLast)
{
    // Compared as plain texts, "28/02/2023" would come before "05/03/2025", so the dates must be
    // parsed. "31-12-2099" has dashes and goes last in spite of its year.
    std::vector<RepairReportData> reports { report("12/01/2024", "B"), report("", "U1"), report("05/03/2025", "A"),
        report("28/02/2023", "C"), report("31-12-2099", "U2") };
    repair_summary::sortNewestFirst(reports);
    std::vector<std::string> order;
    for (const auto& r : reports)
        order.push_back(*r.containerNo);
    EXPECT_EQ(order, (std::vector<std::string> { "A", "B", "C", "U1", "U2" }));
}

// The parts are shown as they were picked: the "+" the form writes after each name is not the user's.
TEST(RepairSummaryTest, partsTextNamesThePartsAsPicked)
{
    // The text is split at ", " and each name loses one "+" at its end. "Fuse 5A++" thus becomes
    // "Fuse 5A+", and the "+" inside "Fan+ kit+" is not touched.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        { "Compressor+, Relay+", "Compressor, Relay" },
        { "Fan+", "Fan" },
        { "[Compressor+, Relay+]", "Compressor, Relay" }, // rows from before brackets were dropped on save
        { "Fan+ kit+, Fuse 5A++", "Fan+ kit, Fuse 5A+" }, // a "+" of the name itself stays
        { "Fan+, Fan+", "Fan, Fan" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(repair_summary::faultString(c.stored), c.shown) << c.stored;
}

TEST(RepairSummaryTest, workbookListsEveryReportUnderItsHeaders)
{
    RepairReportData first = report("05/03/2025", "ABCU1234567");
    first.voyageNo = "V12";
    first.spentHours = "3.50";
    first.repairStatus = "Repaired";
    first.partNumber = "Fan+, Fuse+";
    const RepairReportData second = report("12/01/2024", "MSKU7654321");
    // Hours can be missing in three ways: never set in the second report, blanks in this one and
    // an empty text in the next. They land in F8, F9 and F10.
    RepairReportData blanks = report("11/01/2024", "TGHU1111111");
    blanks.spentHours = "  ";
    RepairReportData hoursEmptied = report("10/01/2024", "TGHU2222222");
    hoursEmptied.spentHours = "";
    const SheetFacts facts = SheetFacts::of(repair_summary::workbookBytes({ first, second, blanks, hoursEmptied }));

    EXPECT_TRUE(facts.has("sheet Sheet1 gridlines=1"));
    EXPECT_TRUE(facts.cellHas("C1", "str:'Reefer Container Fault Report' bold size=13"));
    EXPECT_TRUE(facts.cellHas("B4", "str:'V12' bold size=13"));
    EXPECT_TRUE(facts.cellHas("F6", "str:'Hour spent in repair' bold"));
    // The text contains an apostrophe, so SheetFacts puts it in double quotes instead of single
    // ones.
    EXPECT_EQ(facts.cell("H6"), "str:\"Any part from Owner's inventory used\"");
    EXPECT_EQ(facts.cell("A7"), "str:'05/03/2025'");
    EXPECT_EQ(facts.cell("E7"), "str:'05/03/2025'");
    EXPECT_EQ(facts.cell("C7"), "str:'Fan, Fuse'");
    EXPECT_EQ(facts.cell("D7"), "empty");
    // The hours stay text with their unit added, which keeps the final zero of "3.50".
    EXPECT_EQ(facts.cell("F7"), "str:'3.50 hrs'");
    // No hours entered: nothing, not a unit without its number.
    for (const char* cell : { "F8", "F9", "F10" })
        EXPECT_EQ(facts.cell(cell), "empty") << cell;
    // Either form of the width is accepted, with or without padding: (17 * 7 + 5) / 7 = 17.71.
    EXPECT_TRUE(facts.has("width F 17.00") || facts.has("width F 17.71"));
}

} // namespace
