/*
 * Generates the monitoring record form from readings and an optional voyage, then checks cells and
 * merged ranges of the resulting sheet. generateExcelRecent writes an open report: one reading per
 * container in column J, with K to R present but empty. generateExcelHistory heads up to nine
 * columns, J to R, with date-times and places each reading under the one it matches. In both, data
 * starts at row 7 and the footer follows after one blank row, so footer positions depend on the
 * number of containers. The tests keep "empty", a styled cell without a value, apart from "<no
 * cell>", a cell never written.
 */
#include "logic/reports/report_exports.h"
#include "models/temp_data.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"
#include "support/export_moment.h"
#include "support/xlsx_sheet_facts.h"

#include <gtest/gtest.h>

namespace report_exports {

namespace {

// The whole line of a cell is compared, so the order of these parts matters: fill, alignment,
// wrap, then borders. Objects at namespace scope are initialised in the order they are defined, so
// borders must stay above the strings built from it.
const std::string borders = " left=thin:000000 right=thin:000000 top=thin:000000 bottom=thin:000000";
const std::string value = " h=center v=center wrap" + borders;
const std::string whiteValue = " fill=solid:FFFFFF" + value;
const std::string label = " fill=solid:D9E2F3 h=center v=center wrap" + borders;

// The supply air text is a parameter because it is the value shown in the date columns; the other
// fields fill the fixed columns A to I.
TempDataModel monitoredReading(const char* container, const char* date, const char* time, const char* dat)
{
    TempDataModel r;
    r.containerNo = container;
    r.reportDate = date;
    r.reportTime = time;
    r.DAT = dat;
    r.stowagePosition = "010082";
    r.POL = "NLRTM";
    r.POD = "SGSIN";
    r.commodity = "Bananas";
    r.freshAir = "25";
    r.setTemp = "13.30";
    r.loadingTemp = "13.00";
    r.remark = "ok";
    return r;
}

// These four texts land in B3, F3, H3 and L3 of the form's head.
VoyageModel voyageWithRoute()
{
    VoyageModel v;
    v.vesselName = "Nordic Star";
    v.voyageNo = "245E";
    v.myFrom = "Rotterdam";
    v.myTo = "Singapore";
    return v;
}

// The line is a std::string so that a literal and a style suffix can be joined inside the
// initialiser lists.
struct Expected {
    const char* cell;
    std::string line;
};

// EXPECT rather than ASSERT lets one run report all differing cells, each with its address.
void expectCells(const SheetFacts& facts, const std::vector<Expected>& cells)
{
    for (const auto& c : cells)
        EXPECT_EQ(facts.cell(c.cell), c.line) << c.cell;
}

TEST(MonitoringRecordTest, openReportFillsTitleRowsFirstSlotAndFooterBelowThreeRows)
{
    // An empty supply air text must leave J9 empty, just as the text "abc" does for J8 in the row
    // before.
    TempDataModel third = monitoredReading("TGHU0000001", "2024-03-05", "9:5", "");
    third.loadingTemp.reset(); // never stored: empty on the form
    const ExportFile file
        = generateExcelRecent({ monitoredReading("ABCU1234567", "2024-03-05", "9:5", "13.10"),
                                  monitoredReading("MSCU7654321", "2024-03-05", "9:5", "abc"), third },
            voyageWithRoute(), sampleExportMoment);
    EXPECT_EQ(file.fileName, "/RefContMonitoringRecord_Report_05-03-2024_1709647509123.xlsx");
    const SheetFacts facts = SheetFacts::of(file.bytes);

    // The footer ranges move with the data: three readings take rows 7 to 9, row 10 stays blank
    // and the footer starts at 7 + 3 + 1 = 11. The ranges in rows 1 to 6 are the head of the form.
    expectMerged(facts,
        { "A1:N1", "O1:R1", "B3:D3", "H3:J3", "L3:N3", "P3:R3", "A5:A6", "B5:B6", "C5:D5", "E5:E6", "I5:I6", "A11:E11",
            "H11:K11", "L11:R11", "A12:E12", "A16:E16", "H14:K14", "L14:R14", "H16:K16", "L16:R16" });
    // Dates appear in two forms: P3 has day, month and year, while the column heading J5 has only
    // day and month. Numeric texts become numbers, so "13.30" is expected as 13.3, but fresh air
    // stays the text "25".
    expectCells(facts,
        {
            { "A1", "str:'REEFER CONTAINERS MONITORING RECORD'" + value },
            { "O1", "str:'Distribution Record\\nFile 2CO_18'" + value },
            { "A3", "str:'M.V'" + label },
            { "B3", "str:'Nordic Star'" + value },
            { "F3", "str:'245E'" + whiteValue },
            { "H3", "str:'Rotterdam'" + value },
            { "L3", "str:'Singapore'" + value },
            { "O3", "str:'DATE'" + label },
            { "P3", "str:'05-03-2024'" + value },
            { "A5", "str:'Container\\nnumber'" + label },
            { "C6", "str:'Load'" + label },
            { "G5", "str:'Set\\nTemp'" + label },
            { "J5", "str:'05-03'" + whiteValue },
            { "J6", "str:'9:5'" + label },
            { "K5", "empty" + whiteValue },
            { "R6", "empty" + label },
            // Data rows 7 to 9.
            { "A7", "str:'ABCU1234567'" + whiteValue },
            { "B7", "int:10082" + whiteValue },
            { "F7", "str:'25'" + whiteValue },
            { "G7", "float:13.3" + whiteValue },
            { "I7", "str:'ok'" + whiteValue },
            { "J7", "float:13.1" + whiteValue },
            { "K7", "empty" + whiteValue },
            { "R7", "empty" + whiteValue },
            { "J8", "empty" + whiteValue },
            { "H9", "empty" + whiteValue },
            { "J9", "empty" + whiteValue },
            { "A10", "<no cell>" },
            // Footer from row 11.
            { "A11",
                "str:'WE CONFIRM THE FOLLOWING VERIFIED'" + std::string(" fill=solid:D9E2F3 h=left v=center wrap")
                    + borders },
            { "F11", "str:'TICK'" + label },
            { "H11", "str:'Recorded by'" + label },
            { "L11", "empty" + value },
            { "A12",
                "str:'Manifest set temp VS Actual set temp'" + std::string(" fill=solid:FFFFFF h=left v=center wrap")
                    + borders },
            { "A16",
                "str:'Loadicator total count VS Actual total count o/b'"
                    + std::string(" fill=solid:FFFFFF h=left v=center wrap") + borders },
            { "F12", "empty" + whiteValue },
            { "F16", "empty" + whiteValue },
            { "H14", "str:'Chief Officer'" + label },
            { "L14", "empty" + value },
            { "H16", "str:'Master:'" + label },
            { "L16", "empty" + value },
            { "A17", "<no cell>" },
        });
}

TEST(MonitoringRecordTest, aReadingShowsInTheFirstColumnWhateverTheTimeOfDay)
{
    // Morning, noon, afternoon and a missing time all lead to column J, so the time of day does
    // not choose the slot; K is written but holds no reading.
    for (const char* time : { "9:0", "12:0", "14:30", "" }) {
        const SheetFacts facts = SheetFacts::of(generateExcelRecent(
            { monitoredReading("ABCU1234567", "2024-03-05", time, "-18.20") }, voyageWithRoute(), sampleExportMoment)
                                                    .bytes);
        EXPECT_EQ(facts.cell("J7"), "float:-18.2" + whiteValue) << time;
        EXPECT_EQ(facts.cell("K7"), "empty" + whiteValue) << time;
    }
}

TEST(MonitoringRecordTest, aRowOfAnotherDateShowsNoReadingRatherThanTheRowAbove)
{
    // One date heads column J, here 05-03. The second row is a day older and the third has no
    // date, so neither of their temperatures, 4.00 and 5.00, may appear under that heading, nor
    // may the 13.1 of row 7 be repeated there.
    const SheetFacts facts
        = SheetFacts::of(generateExcelRecent({ monitoredReading("ABCU1234567", "2024-03-05", "9:5", "13.10"),
                                                 monitoredReading("MSCU7654321", "2024-03-04", "9:5", "4.00"),
                                                 monitoredReading("TGHU0000001", "", "", "5.00") },
            voyageWithRoute(), sampleExportMoment)
                             .bytes);
    EXPECT_EQ(facts.cell("J7"), "float:13.1" + whiteValue);
    for (const char* cell : { "J8", "J9", "K9", "R9" })
        EXPECT_EQ(facts.cell(cell), "empty" + whiteValue) << cell;
    EXPECT_EQ(facts.cell("J5"), "str:'05-03'" + whiteValue);
    EXPECT_EQ(facts.cell("K5"), "empty" + whiteValue);
}

TEST(MonitoringRecordTest, withoutVoyageOrReadableDateTheFormStillHasItsCells)
{
    // "5 March" is not in the year-month-day form of the other readings, so no date can be derived
    // for P3 or J5, and the missing voyage leaves the names without text. The cells must still
    // exist with their styles, because the form is laid out the same with or without data.
    const SheetFacts facts = SheetFacts::of(generateExcelRecent(
        { monitoredReading("ABCU1234567", "5 March", "9:5", "1") }, std::nullopt, sampleExportMoment)
                                                .bytes);
    for (const char* cell : { "B3", "H3", "L3", "P3" })
        EXPECT_EQ(facts.cell(cell), "empty" + value) << cell;
    EXPECT_EQ(facts.cell("F3"), "empty" + whiteValue);
    EXPECT_EQ(facts.cell("J5"), "empty" + whiteValue);
}

TEST(MonitoringRecordTest, historyHeadsTheNineLatestDateTimesAndFillsEachContainersReadingThere)
{
    // The report list hands over ten date-times, oldest first; the oldest is left out.
    std::vector<TempData> latest;
    // Days below 10 are padded, giving "2024-03-01" to "2024-03-10", because these texts have to
    // equal the report dates of the readings below.
    for (int day = 1; day <= 10; ++day)
        latest.push_back(TempData {
            .reportDate = "2024-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day), .reportTime = "9:0" });
    // Gives the last column its own time, so that R6 shows whether the time heading comes from the
    // matching entry.
    latest.back().reportTime = "14:30";

    // Ten date-times for nine columns: day 1 is dropped, day 2 goes to J, day 5 to M, day 9 to Q
    // and day 10 to R.
    const TempDataModel a = monitoredReading("ABCU1234567", "2024-03-10", "14:30", "-18.10");
    TempDataModel aEarlier = monitoredReading("ABCU1234567", "2024-03-02", "9:0", "-18.40");
    TempDataModel aTwice = monitoredReading("ABCU1234567", "2024-03-02", "9:0", "-18.30"); // the later row wins
    const TempDataModel aOldest = monitoredReading("ABCU1234567", "2024-03-01", "9:0", "-19.00"); // not a column
    const TempDataModel aOtherTime = monitoredReading("ABCU1234567", "2024-03-05", "14:0", "-17.00"); // time differs
    TempDataModel b = monitoredReading("MSCU7654321", "2024-03-09", "9:0", "13.20");
    b.stowagePosition = "020204";
    const std::vector<TempDataModel> history { a, aEarlier, aTwice, aOldest, aOtherTime, b };

    // Six history rows belong to two containers, so only rows 7 and 8 are filled and the footer
    // starts at 7 + 2 + 1 = 10.
    const SheetFacts facts
        = SheetFacts::of(generateExcelHistory(history, { a, b }, latest, voyageWithRoute(), sampleExportMoment).bytes);
    // J7 is -18.3 and not -18.4 because two readings share 2024-03-02 9:0. M7 is empty because the
    // reading of day 5 was taken at 14:0 while the column stands for 9:0: date and time must both
    // match. The reading of day 1 has no column, so its -19 is shown nowhere.
    expectCells(facts,
        {
            { "P3", "str:'10-03-2024'" + value },
            { "J5", "str:'02-03'" + whiteValue },
            { "J6", "str:'9:0'" + label },
            { "M5", "str:'05-03'" + whiteValue },
            { "R5", "str:'10-03'" + whiteValue },
            { "R6", "str:'14:30'" + label },
            { "S5", "<no cell>" },
            { "A7", "str:'ABCU1234567'" + whiteValue },
            { "J7", "float:-18.3" + whiteValue },
            { "K7", "empty" + whiteValue },
            { "M7", "empty" + whiteValue },
            { "R7", "float:-18.1" + whiteValue },
            { "A8", "str:'MSCU7654321'" + whiteValue },
            { "B8", "int:20204" + whiteValue },
            { "Q8", "float:13.2" + whiteValue },
            { "R8", "empty" + whiteValue },
            { "A10",
                "str:'WE CONFIRM THE FOLLOWING VERIFIED'" + std::string(" fill=solid:D9E2F3 h=left v=center wrap")
                    + borders },
        });
}

TEST(MonitoringRecordTest, historyWithFewDateTimesLeavesTheLaterColumnsUnwritten)
{
    const TempDataModel a = monitoredReading("ABCU1234567", "2024-03-05", "9:5", "-18.10");
    const SheetFacts facts = SheetFacts::of(generateExcelHistory({ a }, { a },
        { TempData { .reportDate = "2024-03-05", .reportTime = "9:5" } }, voyageWithRoute(), sampleExportMoment)
                                                .bytes);
    EXPECT_EQ(facts.cell("J5"), "str:'05-03'" + whiteValue);
    EXPECT_EQ(facts.cell("J7"), "float:-18.1" + whiteValue);
    // Unlike the open report, which writes all nine slots, the history form stops after the last
    // date-time, so the headings and data cells from K on do not exist at all.
    for (const char* cell : { "K5", "K6", "K7", "R7" })
        EXPECT_EQ(facts.cell(cell), "<no cell>") << cell;
}

} // namespace
} // namespace report_exports
