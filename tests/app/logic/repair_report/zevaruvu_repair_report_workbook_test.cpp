/*
 * Writes assistance forms as workbooks and checks which labels are highlighted, how values are
 * stored and how lists fill their rows. A label of a required field carries the highlight fill
 * until the field has a value, so the first test uses an empty report and the second a partly
 * filled one. Both read the cells through describe, and highlighted looks for the fill in a cell's
 * text. The last test covers the file name alone.
 */
#include "logic/repair_report/zevaruvu_repair_report_workbook.h"
#include "support/repair_contacts.h"
#include "support/xlsx_sheet_facts.h"

#include <gtest/gtest.h>

namespace {

SheetFacts describe(const RepairReportData& report)
{
    return SheetFacts::of(zevaruvu_workbook::generateExcel(report, sampleRepairContacts()));
}

// Looks for the fill anywhere in the cell's text, so a change of font or border does not matter.
// The colour must match the one the workbook writes.
bool highlighted(const std::string& cellLine)
{
    return cellLine.find("fill=solid:FBD965") != std::string::npos;
}

TEST(ZevaruvuWorkbookTest, anEmptyReportHighlightsEveryRequiredLabelAndNothingElse)
{
    const SheetFacts facts = describe(RepairReportData {});
    EXPECT_TRUE(facts.has("sheet Blad1 gridlines=0"));
    EXPECT_TRUE(facts.has("width AW 2.00") || facts.has("width AW 2.71")) << "narrow grid columns";
    EXPECT_TRUE(facts.has("height 60 18"));
    expectMerged(facts, { "B9:H9", "Q2:AI3", "B41:AV46", "B8:AV8", "AM56:AV56", "AL58:AV58" });

    // Includes labels that must stay plain, such as R12 and B20, because highlighting everything
    // would otherwise pass. In the numbered lists only the first row is marked: B26 but not B27,
    // and B51 but not B52.
    const struct {
        const char* cell;
        bool marked;
    } labels[] = {
        { "B9", true },
        { "R9", true },
        { "B10", true },
        { "B12", true },
        { "R12", false },
        { "AH12", true },
        { "B20", false },
        { "R20", true },
        { "B21", true },
        { "B35", true },
        { "R36", true },
        { "AH35", false },
        { "AH37", false },
        { "B26", true },
        { "B27", false },
        { "B51", true },
        { "B52", false },
        { "AE20", false },
        { "AH28", true },
        { "B58", true },
        { "Y58", true },
        { "AL58", true },
        { "AP3", true },
    };
    // Compares for equality instead of expecting true, so a highlight too many fails just like a
    // missing one.
    for (const auto& label : labels)
        EXPECT_EQ(highlighted(facts.cell(label.cell)), label.marked) << label.cell << ": " << facts.cell(label.cell);

    EXPECT_EQ(facts.cell("B1"), "str:'Version: 03012025' color=FFFFFF fill=solid:E36C07 h=center v=center");
    EXPECT_NE(facts.cell("B3").find("str:'assist@service.example' underline=single color=FFFFFF"), std::string::npos);
    EXPECT_NE(facts.cell("B4").find("str:'Tel: +31 10 000 0000'"), std::string::npos);
    EXPECT_NE(facts.cell("Q2").find("size=22"), std::string::npos);
    EXPECT_NE(facts.cell("B7").find("str:'Reefer and vessel information' bold h=center v=center"), std::string::npos);
    // The value cell beside the highlighted label B9 keeps its own fill, so the highlight stays on
    // the label.
    EXPECT_NE(facts.cell("I9").find("fill=solid:D9E2F3"), std::string::npos);
    EXPECT_NE(facts.cell("B41").find("v=top wrap"), std::string::npos);
}

TEST(ZevaruvuWorkbookTest, valuesLandAsTextOrNumberAndListsFillTheirRows)
{
    RepairReportData report;
    report.containerNo = "ABCU1234567";
    // Numeric texts are stored as numbers and lose their final zeros: "-18.50" becomes -18.5. A
    // whole number such as "60" is stored as an integer.
    report.temp = "-18.50";
    report.freshAir = "25%";
    report.humidity = "60";
    report.supplyAirBefore = "-17.20";
    report.displayAlarms = "A1, A2, A3, A4, TK28 Scroll Compressor, Low Pressure";
    // Seven parts for the six rows 51 to 56: the sixth lands on 51 + 5 = 56 and F7 is not shown.
    report.partNumber = "Fan+, Fuse+, F3+, F4+, F5+, F6+, F7+";
    const SheetFacts facts = describe(report);

    // Here and below only the start of the cell's text is compared, so the format after the value
    // is left out. The length given to substr must match the expected text exactly.
    EXPECT_EQ(facts.cell("I10").substr(0, 17), "str:'ABCU1234567'");
    EXPECT_EQ(facts.cell("I21").substr(0, 11), "float:-18.5");
    EXPECT_EQ(facts.cell("Y20").substr(0, 6), "int:60");
    EXPECT_EQ(facts.cell("Y21").substr(0, 9), "str:'25%'") << "a text that is no number is kept as typed";
    EXPECT_FALSE(highlighted(facts.cell("R21"))) << "the field has a value";
    // Only the before value: the line stays marked, the after cell empty.
    EXPECT_TRUE(highlighted(facts.cell("B35")));
    // Compared up to the decimal point only, so the check does not depend on how the fraction of
    // -17.2 is printed.
    EXPECT_EQ(facts.cell("G35").substr(0, 10), "float:-17.");
    EXPECT_EQ(facts.cell("L35").substr(0, 5), "empty");

    // ", " inside an alarm splits it into a fifth and a sixth entry; only five rows are shown.
    EXPECT_EQ(facts.cell("C30").substr(0, 29), "str:'TK28 Scroll Compressor' ");
    // The alarm rows start at 26, so the fifth is row 30. The text after the 5 makes sure that the
    // number ends there.
    EXPECT_EQ(facts.cell("B30").substr(0, 7), "int:5 v");
    EXPECT_EQ(facts.cell("C51").substr(0, 9), "str:'Fan'");
    EXPECT_EQ(facts.cell("C56").substr(0, 8), "str:'F6'") << "the last shown part has no trailing +";
    // The same label is highlighted in the empty report, so having parts in the list is what
    // clears it.
    EXPECT_FALSE(highlighted(facts.cell("B51")));
}

TEST(ZevaruvuWorkbookTest, fileNameCarriesTheContainerAndTheDay)
{
    RepairReportData report;
    report.containerNo = "ABCU1234567";
    EXPECT_EQ(zevaruvu_workbook::fileName(report, "14.12.2026"), "/TA form ABCU1234567_14.12.2026.xlsx");
    // Without a container number the name is still built, and the space and the underscore then
    // meet.
    EXPECT_EQ(zevaruvu_workbook::fileName(RepairReportData {}, "14.12.2026"), "/TA form _14.12.2026.xlsx");
}

} // namespace
