/*
 * Fills a trouble report, writes it as a workbook and checks the sheet through SheetFacts, which
 * gives cells, merges, widths and heights as texts. cellHas accepts a part of a cell's text, while
 * cell with EXPECT_EQ compares the whole of it. The tests start from filledReport and change only
 * what they need. With n part lines the parts take rows 81 to 80 + n and the blocks below move
 * down with them, so an expected footer row is right for one n only.
 */
#include "logic/repair_report/hapag_lloyd_report_rules.h"
#include "logic/repair_report/hapag_lloyd_workbook.h"
#include "models/data_info.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"
#include "support/repair_contacts.h"
#include "support/xlsx_sheet_facts.h"

#include <gtest/gtest.h>

namespace {

using HapagReport = HapagReferReportModel;

// Prefills without the optional sources and with an empty voyage, so a text nobody supplies can
// show its fallback: K13 reads 'Not available'. The assignments after it set the values that the
// tests look for, so changing one here changes the expectations in several tests.
HapagReport filledReport()
{
    HapagReport report = hapag_report::prefill(std::nullopt, std::nullopt, VoyageModel {}, "ABCU1234567", std::nullopt);
    report.vesselName = "NORTHERN STAR";
    report.vesselDate = "07/03/2024";
    report.forSpareParts = 0;
    // For these three choices 0 is the marked value. Spare parts with 0 puts the X in AO6, while
    // the 1 in the other two leaves AD6 and AX6 empty.
    report.forAdviceRequired = report.forInformation = 1;
    report.tempSet = "-18.5";
    report.repairStatus = "Repaired";
    report.compressor3 = "12.4";
    report.timeOn = "9:05";
    report.signedBy = "C. Engineer";
    // The line break must survive into C63. SheetFacts writes it as a backslash and an n, hence
    // the doubled backslash in the expected text.
    report.description = "Fan blade\nreplaced";
    return report;
}

// Here n is 5: the parts fill rows 81 to 85, the refrigerant row is 81 + 5 = 86, the signature row
// 84 + 5 = 89 and the last row 94.
TEST(HapagWorkbookTest, theFiveFixedLinesFillRowsEightyOneToEightyFiveAndMoveTheFooter)
{
    std::vector<PartData> lines = hapag_report::fixedPartLines();
    // Only the first line gets a quantity and a source. Row 81 therefore shows how values are
    // written, and row 85 how a line with nothing but its name looks.
    lines[0].quantity = "1";
    lines[0].partsTakenFrom = "Ship stock";
    const SheetFacts facts
        = SheetFacts::of(hapag_workbook::generateExcel(filledReport(), lines, sampleRepairContacts()));

    EXPECT_TRUE(facts.has("sheet Sheet1 gridlines=0"));
    // The side title A78:B86 reaches down to the refrigerant row, so its lower end depends on the
    // number of part lines as well.
    expectMerged(facts,
        { "A78:B86", "C81:L81", "C85:L85", "AS85:AZ85", "C86:L86", "M86:N86", "R86:T86", "AC89:AF89", "AG89:AP89",
            "AU89:AY89", "A91:N91", "O91:W91", "A92:Q92", "A94:N94" });
    // Row 87 is the first one below the refrigerant row. The merge from C to L that the part lines
    // and row 86 have must not run on into it.
    EXPECT_FALSE(facts.has("merge C87:L87"));

    EXPECT_TRUE(facts.cellHas("A78", "str:'Used Spare Parts' bold size=14 color=FFFFFF fill=solid:1D14FF"));
    EXPECT_TRUE(facts.cellHas("A78", "rotation=90"));
    EXPECT_TRUE(facts.cellHas("C81", "str:'Compressor' color=1D14FF fill=solid:E8E8E8 h=center v=center"));
    EXPECT_TRUE(facts.cellHas("M81", "str:'1'"));
    EXPECT_TRUE(facts.cellHas("AI81", "str:'Ship stock'"));
    EXPECT_TRUE(facts.cellHas("C85", "str:'Main Relay Board'"));
    // A fixed line has no part or serial numbers: their cells keep only the format.
    for (const char* cell : { "O85", "U85", "AB85", "AI85" })
        EXPECT_TRUE(facts.cellHas(cell, "empty color=1D14FF fill=solid:E8E8E8")) << cell;
    EXPECT_TRUE(facts.cellHas("AS85", "empty color=1D14FF")) << "remarks are always empty";
    EXPECT_TRUE(facts.cellHas("C86", "str:'Refrigerant' h=center v=center top=thin"));
    EXPECT_TRUE(facts.cellHas("O86", "str:'Kg' h=left top=thin"));
    EXPECT_TRUE(facts.cellHas("Q86", "str:'R' h=right top=thin"));
    EXPECT_TRUE(facts.cellHas("R86", "str:'kgr1' color=1D14FF"));
    EXPECT_TRUE(facts.cellHas("AC89", "str:'Signed by' h=right v=center wrap"));
    EXPECT_TRUE(facts.cellHas("AG89", "str:'C. Engineer'"));
    EXPECT_TRUE(facts.cellHas("A91", "str:'Please send ALL Reefer Trouble Reports / Spare Part Orders to:' h=left"));
    EXPECT_TRUE(facts.cellHas("O91", "str:'REPORTS@LINE.EXAMPLE' bold size=14 color=FFFFFF fill=solid:F46604"));
    EXPECT_TRUE(facts.cellHas("A92", "underline=single h=left"));
    EXPECT_TRUE(facts.cellHas("O93", "str:'ADVICE@LINE.EXAMPLE'"));
    EXPECT_TRUE(facts.cellHas("A94", "str:'Mobile: +49 000 000'"));
    EXPECT_EQ(facts.cell("A95"), "<no cell>") << "the last written row is 89 + n";
}

// Covers the part of the sheet above the part lines, whose rows do not depend on n, and then the
// column widths and row heights.
TEST(HapagWorkbookTest, headerBlocksMarksAndTheDateValidation)
{
    const SheetFacts facts = SheetFacts::of(
        hapag_workbook::generateExcel(filledReport(), hapag_report::fixedPartLines(), sampleRepairContacts()));

    EXPECT_TRUE(facts.cellHas("A1", "str:'HAPAG - LIOYD ' bold size=40 fill=solid:F46604 h=center v=center"));
    EXPECT_TRUE(facts.cellHas("S1", "str:'Reefer Trouble Report ' size=30 fill=solid:F46604 v=center"));
    EXPECT_TRUE(facts.cellHas("AJ1", "str:'No:' size=28"));
    EXPECT_TRUE(facts.cellHas("AM2", "empty bold size=20 color=1D14FF fill=solid:E8E8E8"));
    EXPECT_TRUE(facts.cellHas("AU3", "str:'07/03/2024' size=16 fill=solid:F46604"));
    EXPECT_TRUE(facts.cellHas("AX1", "fill=solid:F46604"));
    EXPECT_TRUE(facts.cellHas("AZ2", "right=thin"));
    // The two numbers are the limits of a signed 32-bit integer, so the rule asks for a whole
    // number but narrows its range no further than that.
    EXPECT_TRUE(facts.has(
        "validation AU3:AW4 whole None -2147483648 2147483647 prompt=None/Allow numbers only, error=Alert!/Please "
        "enter only numbers style=None"))
        << "a whole number without bounds";

    EXPECT_TRUE(facts.cellHas("A6", "str:'Vessel\\nName' h=right v=center wrap"));
    EXPECT_TRUE(facts.cellHas("V6", "str:'Advice required\\n(advice@line.example)' bold color=F46604 h=right"));
    EXPECT_TRUE(facts.cellHas("AF6", "str:'Spare Part Order\\n(reports@line.example)'"));
    EXPECT_TRUE(facts.cellHas("AD6", "empty"));
    EXPECT_TRUE(facts.cellHas("AO6", "str:'X'"));
    EXPECT_TRUE(facts.cellHas("AX6", "empty"));
    EXPECT_TRUE(facts.cellHas("AZ5", "right=thin"));
    EXPECT_TRUE(facts.cellHas("C8", "bottom=thin"));

    EXPECT_TRUE(facts.cellHas("A10", "str:'Unit' bold size=14 color=FFFFFF fill=solid:1D14FF"));
    EXPECT_TRUE(facts.cellHas("K11", "str:'ABCU1234567'"));
    EXPECT_TRUE(facts.cellHas("K13", "str:'Not available'"));
    EXPECT_TRUE(facts.cellHas("AA23", "str:'-18.5'")) << "all values are texts";
    EXPECT_TRUE(facts.cellHas("AC23", "str:'°C'"));
    // Compared whole on purpose: cellHas would still pass if a format followed the text. The same
    // holds for AF48 below.
    EXPECT_EQ(facts.cell("O23"), "str:'CM/h'") << "unit texts carry no style";
    EXPECT_TRUE(facts.cellHas("AR25", "empty color=1D14FF fill=solid:E8E8E8")) << "a type never chosen leaves no value";
    EXPECT_TRUE(facts.cellHas("A30", "str:'For Failure and/or Repair Description' bold size=16 color=FFFFFF"));
    EXPECT_TRUE(facts.cellHas("K40", "left=dotted"));
    EXPECT_TRUE(facts.cellHas("AS44", "right=dotted"));
    EXPECT_TRUE(facts.cellHas("AN40", "str:'On' h=center v=center"));
    EXPECT_TRUE(facts.cellHas("AN44", "str:'9:05'"));
    // The reading stands in AD48 as typed and its unit in AF48, so the number and the unit are
    // separate cells.
    EXPECT_TRUE(facts.cellHas("AD48", "str:'12.4'"));
    EXPECT_EQ(facts.cell("AF48"), "str:'A'");
    // "Repaired" puts its X in the first of the three status cells, and the other two must stay
    // empty.
    EXPECT_TRUE(facts.cellHas("AV48", "str:'X'"));
    EXPECT_TRUE(facts.cellHas("AV50", "empty"));
    EXPECT_TRUE(facts.cellHas("AV52", "empty"));
    // The report has no shoreSvc, so none of the three shore cells may carry a mark.
    for (const char* shore : { "N56", "N58", "N60" })
        EXPECT_TRUE(facts.cellHas(shore, "empty")) << shore;
    EXPECT_TRUE(facts.cellHas("C63", "str:'Fan blade\\nreplaced'"));
    EXPECT_TRUE(facts.cellHas("A75", "str:'For Spare Part Order'"));

    // Widths 1.5 and 3 as the file stores them (with the writer's cell padding).
    for (const char* narrow : { "A", "B", "AI", "AJ" })
        EXPECT_TRUE(facts.has(std::string("width ") + narrow + " 2.29")) << narrow;
    // The stored widths fit 7 pixels per character plus 5 pixels of padding: 1.5 gives (11 + 5) /
    // 7 = 2.29 and 3 gives (21 + 5) / 7 = 3.71.
    for (const char* column : { "C", "AH", "AK", "AZ" })
        EXPECT_TRUE(facts.has(std::string("width ") + column + " 3.71")) << column;
    // AZ is the last column of the form's grid, so the next one keeps the default width.
    EXPECT_FALSE(facts.has("width BA 3.71"));
    for (const char* height : { "height 5 6.75", "height 77 6.75", "height 34 9", "height 35 9" })
        EXPECT_TRUE(facts.has(height)) << height;
    EXPECT_FALSE(facts.has("height 6 6.75"));
}

// A mark is set by comparing the stored text with the option text, including its case. "repaired"
// in lower case, the placeholder "Select status" and an absent status therefore mark nothing.
TEST(HapagWorkbookTest, statusAndShoreMarksFollowTheExactOptionTexts)
{
    const struct {
        std::optional<std::string> status;
        const char* marked; // nullptr: none
    } statuses[] = { { "Temporary repaired", "AV50" }, { "Not repaired", "AV52" }, { "Select status", nullptr },
        { std::nullopt, nullptr }, { "repaired", nullptr } };
    for (const auto& c : statuses) {
        HapagReport report = filledReport();
        report.repairStatus = c.status;
        // This value stays the same while the status changes, which shows that the two groups of
        // marks do not affect each other: N58 has its X in each round.
        report.shoreSvc = "Container given ashore";
        const SheetFacts facts = SheetFacts::of(
            hapag_workbook::generateExcel(report, hapag_report::fixedPartLines(), sampleRepairContacts()));
        // c.marked is tested before the comparison because comparing a std::string with a null
        // pointer is undefined. For a null entry all three cells are expected to be empty.
        for (const char* cell : { "AV48", "AV50", "AV52" })
            EXPECT_TRUE(facts.cellHas(cell, c.marked && std::string(cell) == c.marked ? "str:'X'" : "empty"))
                << c.status.value_or("none") << " " << cell;
        EXPECT_TRUE(facts.cellHas("N58", "str:'X'"));
        EXPECT_TRUE(facts.cellHas("N56", "empty"));
    }
}

// The same layout with n = 1: one part on row 81, the refrigerant row on 82 and the last row on 89
// + 1 = 90, so row 91 has no cell.
TEST(HapagWorkbookTest, onePartLineFromTheTableMovesTheLastRow)
{
    PartData line;
    line.partName = "Drier";
    line.partNumber = "P-100";
    const SheetFacts facts
        = SheetFacts::of(hapag_workbook::generateExcel(filledReport(), { line }, sampleRepairContacts()));
    EXPECT_TRUE(facts.has("merge A78:B82"));
    EXPECT_TRUE(facts.cellHas("O81", "str:'P-100'"));
    EXPECT_TRUE(facts.cellHas("C82", "str:'Refrigerant'"));
    EXPECT_TRUE(facts.cellHas("A90", "str:'Mobile: +49 000 000'"));
    EXPECT_EQ(facts.cell("A91"), "<no cell>");
    // The name starts with a slash and joins the day and the milliseconds. The number needs a
    // 64-bit type, since it is far beyond the 32-bit range.
    EXPECT_EQ(
        hapag_workbook::fileName("07-03-2024", 1709800000123), "/HapagLloyd_Report_07-03-2024_1709800000123.xlsx");
}

} // namespace
