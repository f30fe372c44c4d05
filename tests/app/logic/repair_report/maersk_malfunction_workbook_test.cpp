/*
 * Writes malfunction reports as workbooks and checks values, formats and the rows that move with
 * the part lines. The parts start on row 47 and take at least the three rows shown for an empty
 * list. With n rows shown, the names stand on row 48 + n and the last row of height 18 is 50 + n.
 * The tests go through describe, which adds the sample contacts, except for the one on file names.
 */
#include "logic/repair_report/maersk_malfunction_workbook.h"
#include "support/repair_contacts.h"
#include "support/xlsx_sheet_facts.h"

#include <gtest/gtest.h>

namespace {

using Report = MaerskReeferMalfunctionReportModel;

// The status is passed as an ARGB colour, not as a text. The sheet drops the opacity byte, so
// 0xFFEDD58E appears as the fill EDD58E.
SheetFacts describe(const Report& report, const std::vector<PartData>& parts, std::uint32_t status)
{
    return SheetFacts::of(maersk_workbook::generateExcel(report, parts, status, sampleRepairContacts()));
}

TEST(MaerskWorkbookTest, withoutPartLinesTheSheetShowsThreeBlankRowsAndTheFormKeepsNone)
{
    Report report;
    report.unitNumber = "ABCU1234567";
    report.setPoint = "-18,5";
    report.ambient = "31.5";
    report.unitRepairStatus = "Need Advice";
    report.supplyAirAfter = "-17.9";
    report.masterName = "A. Master";
    // The list stays empty because the three blank rows belong to the sheet alone. They put the
    // names on row 51 and the last row of height 18 on 53.
    const std::vector<PartData> formLines;
    const SheetFacts facts = describe(report, formLines, 0xFFEDD58E);

    EXPECT_TRUE(formLines.empty());
    EXPECT_TRUE(facts.has("sheet Sheet1 gridlines=0"));
    expectMerged(facts, { "A47:F47", "AR49:AY49", "J51:U51", "K1:AN4", "A37:Z41", "AG26:AI26" });
    // Row 50 follows the third blank line, so the merge from A to F must have ended on row 49.
    EXPECT_FALSE(facts.has("merge A50:F50"));
    EXPECT_TRUE(facts.has("height 53 18"));
    EXPECT_FALSE(facts.has("height 54 18"));

    EXPECT_TRUE(facts.cellHas("J51", "str:'A. Master'"));
    EXPECT_TRUE(facts.cellHas("E51", "str:\"Master's Name  :-\" bold underline=single"));
    // A decimal comma is no number: kept as typed.
    EXPECT_TRUE(facts.cellHas("AI15", "str:'-18,5'"));
    EXPECT_TRUE(facts.cellHas("AT17", "float:31.5"));
    // AG is column 33 and G is column 7, which gives the distance of 26 between a value and its
    // counterpart in the other half.
    EXPECT_TRUE(facts.cellHas("AG26", "float:-17.9")) << "after half, 26 columns to the right";
    // The status colour fills this cell and also H14, so both must change with it.
    EXPECT_TRUE(facts.cellHas("AH11", "fill=solid:EDD58E"));
    EXPECT_TRUE(facts.cellHas("H14", "str:'Valid' bold fill=solid:EDD58E"));
    EXPECT_TRUE(facts.cellHas("AO1", "str:'REFER HOTLINE NUMBER\\n+45 0000 0000' bold size=14"));
    EXPECT_TRUE(facts.cellHas("K1", "bold size=20 fill=solid:8EA9DB h=center v=center"));
    EXPECT_TRUE(facts.cellHas("A24", "color=FF0000 fill=solid:D9E2F3"));
    EXPECT_TRUE(facts.cellHas("AA24", "color=39B050"));
    EXPECT_TRUE(facts.cellHas("Z30", "right=thin")) << "the divider between the halves";
    EXPECT_TRUE(facts.cellHas("AJ30", "str:'FOR SPECIAL REEFERS' bold underline=single"));
    EXPECT_TRUE(facts.cellHas("AY34", "str:' %'"));
}

// Five lines exceed the three rows kept for an empty list, so everything below moves down by two:
// the names from row 51 to 53 and the last row of height 18 from 53 to 55.
TEST(MaerskWorkbookTest, fivePartLinesFillRowsFortySevenToFiftyOneAndMoveTheNames)
{
    std::vector<PartData> parts(5);
    for (size_t i = 0; i < parts.size(); ++i) {
        parts[i].partName = "Part " + std::to_string(i + 1);
        // The same kind of text becomes a number in a measurement cell such as AT17, but a
        // quantity must remain text.
        parts[i].quantity = "1.5";
    }
    parts[4].partsTakenFrom = "MAERSK";
    const SheetFacts facts = describe(Report {}, parts, 0xFF4CAF50);
    EXPECT_TRUE(facts.cellHas("G47", "str:'Part 1' bold fill=solid:D9E2F3"));
    EXPECT_TRUE(facts.cellHas("G51", "str:'Part 5'"));
    EXPECT_TRUE(facts.cellHas("P51", "str:'1.5'")) << "quantities are texts";
    EXPECT_TRUE(facts.cellHas("AA51", "str:'MAERSK'"));
    EXPECT_TRUE(facts.cellHas("E53", "Master's Name"));
    EXPECT_TRUE(facts.has("height 55 18"));
    EXPECT_FALSE(facts.has("height 56 18"));
    EXPECT_TRUE(facts.cellHas("AH11", "fill=solid:4CAF50"));
}

TEST(MaerskWorkbookTest, fileNamesDifferByTheirMilliseconds)
{
    EXPECT_EQ(
        maersk_workbook::fileName("14-12-2026", 1765720000123), "/RefMalfunction_Report_14-12-2026_1765720000123.xlsx");
}

} // namespace
