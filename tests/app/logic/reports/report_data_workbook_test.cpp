/*
 * Builds the two reading workbooks in memory and compares them with the expected sheet, cell by
 * cell. A complete sample reading is made first, each test then alters the few fields its cases
 * turn on, and the export functions return a file name with the bytes of the workbook. SheetFacts
 * turns those bytes into lines of text that hold a cell's kind, value and style, so one string
 * comparison covers all three. The export moment is passed in, which keeps the file names the same
 * on each run.
 */
#include "logic/reports/report_exports.h"
#include "models/input_alert_model.h"
#include "models/temp_data_model.h"
#include "support/export_moment.h"
#include "support/xlsx_sheet_facts.h"

#include <gtest/gtest.h>

namespace report_exports {

namespace {

// Style endings that follow the value in a cell's line. The comparison is exact, so a cell
// expected without them is also shown to carry no fill or colour.
const std::string header = " color=FFFFFF fill=solid:3366FF h=center";
const std::string red = " color=F30104";

// The parameters are the values that decide the marks and the number conversion; the rest is
// fixed, so a cell's expected text can be read off here.
TempDataModel reportedReading(
    const char* container, const char* position, const char* setTemp, const char* dat, const char* rat)
{
    TempDataModel r;
    r.containerNo = container;
    r.stowagePosition = position;
    r.reportDate = "2024-03-05";
    r.reportTime = "9:5";
    r.AmbientTemp = "21.50";
    r.SeaWaterTemp = "19.25";
    r.POL = "NLRTM";
    r.POD = "SGSIN";
    r.commodity = "Bananas";
    r.setTemp = setTemp;
    r.loadingTemp = "-17.50";
    r.DAT = dat;
    r.RAT = rat;
    r.freshAir = "Closed";
    r.CO2set = "5";
    r.CO2actual = "4.50";
    r.O2set = "2";
    r.O2actual = "2.5";
    r.CA = "No";
    r.CT = "Yes";
    r.errorCode = "";
    r.remark = "ok, fine";
    return r;
}

TEST(ReportDataWorkbookTest, openReportLaysOutHeaderLabelsValuesAndBothAirMarks)
{
    // Both air values lie 0.60 from the set temperature, just past the half degree that is still
    // allowed.
    TempDataModel marked = reportedReading("ABCU1234567", "010082", "-18.00", "-18.60", "-18.60");
    marked.loadingDate = "2024-03-01";
    marked.loadingTime = "9:5";
    marked.otherInformation = "on deck";
    TempDataModel unmarked = reportedReading("MSCU7654321", "010482", "-18.00", "-18.50", "-18.50");
    unmarked.O2set.reset(); // never stored: an empty cell, not 0
    unmarked.loadingTemp = "abc";
    // With the set temperature counted as 0, DAT is 1.0 off and gets marked, while RAT is 0.3 off
    // and does not.
    TempDataModel emptySet = reportedReading("TGHU0000001", "010502", "", "1.0", "0.3");
    emptySet.SeaWaterTemp.reset();

    const ExportFile file = exportData({ marked, unmarked, emptySet }, sampleExportMoment);
    EXPECT_EQ(file.fileName, "/TempExportContainers_05-03-2024_1709647509123.xlsx");
    const SheetFacts facts = SheetFacts::of(file.bytes);

    EXPECT_TRUE(facts.has("sheet Sheet1 gridlines=1"));
    const std::vector<std::string> merges { "merge M4:N4", "merge O4:P4", "merge U4:W4" };
    // Counting the merges as well as naming them makes an unexpected fourth one fail the test.
    EXPECT_EQ(std::count_if(facts.other.begin(), facts.other.end(),
                  [](const std::string& line) { return line.rfind("merge ", 0) == 0; }),
        3);
    for (const std::string& merge : merges)
        EXPECT_TRUE(facts.has(merge)) << merge;

    // Texts that read as numbers become number cells: the position 010082 loses its leading zero
    // and -18.00 becomes a whole number. Rows 4 and 5 hold the labels, so the three readings fill
    // rows 6 to 8.
    const struct {
        const char* cell;
        std::string line;
    } cells[] = {
        { "B2", "str:'Date'" + header },
        { "C2", "str:'2024-03-05'" },
        { "G2", "str:'Ambient'" + header },
        { "H2", "float:21.5" },
        { "K2", "str:'Seawater'" + header },
        { "L2", "float:19.25" },
        { "B4", "empty" + header },
        { "B5", "empty" + header },
        { "C4", "str:'Container No.'" + header },
        { "C5", "empty" + header },
        { "D4", "str:'Stowage'" + header },
        { "D5", "str:'Position'" + header },
        { "M4", "str:'CO2'" + header },
        { "N5", "str:'Actual'" + header },
        { "S4", "str:'Error'" + header },
        { "S5", "str:'Code'" + header },
        { "U4", "str:'Additional Loading Information'" + header },
        { "W5", "str:'Other Information'" + header },
        // First reading: both air values more than half a degree off.
        { "C6", "str:'ABCU1234567'" },
        { "D6", "int:10082" },
        { "H6", "int:-18" },
        { "I6", "float:-17.5" },
        { "J6", "float:-18.6" + red },
        { "K6", "float:-18.6" + red },
        { "L6", "str:'Closed'" },
        { "M6", "int:5" },
        { "N6", "float:4.5" },
        { "S6", "empty" },
        { "T6", "str:'ok, fine'" },
        { "U6", "str:'2024-03-01'" },
        { "V6", "str:'9:5'" },
        { "W6", "str:'on deck'" },
        // Second: exactly half a degree is not marked; missing and unreadable numbers stay empty.
        { "D7", "int:10482" },
        { "I7", "empty" },
        { "J7", "float:-18.5" },
        { "K7", "float:-18.5" },
        { "O7", "empty" },
        { "U7", "empty" },
        // Third: an empty set temperature is an empty cell but counts as 0 for the marks.
        { "H8", "empty" },
        { "J8", "int:1" + red },
        { "K8", "float:0.3" },
    };
    for (const auto& c : cells)
        EXPECT_EQ(facts.cell(c.cell), c.line) << c.cell;
    // Column X and row 9 lie just outside the data. No cell at all is told apart from an empty
    // cell, whose line would start with "empty".
    EXPECT_EQ(facts.cell("X6"), "<no cell>");
    EXPECT_EQ(facts.cell("C9"), "<no cell>");
}

TEST(ReportDataWorkbookTest, filteredRowsStopAtRemarksAndAreMarkedByTheNamedRules)
{
    // Rules are found by their title. The O2 rule has no limit and falls back to 5, so the
    // difference of 0.5 in the first row passes and the 6 in the second is marked.
    const std::vector<InputAlertModel> rules {
        { 2, "Delivery air temp - Set temp", 1.0, 1 }, // switched off: still marks
        { 3, "Ret. air temp - Del. air temp", 0.5, 0 }, { 4, "CO2 (actual) - CO2(set)", 0.4, 0 },
        { 5, "O2(actual) - O2(set)", std::nullopt, 0 }, // no limit: 5
    };
    TempDataModel first = reportedReading("ABCU1234567", "010082", "-18.00", "-16.50", "-17.90");
    first.loadingTemp = "10.00"; // far off, but no rule of that title
    TempDataModel second = reportedReading("MSCU7654321", "010482", "-18.00", "-17.50", "-17.40");
    // Date and ambient temperature differ from the first row, so a sheet head filled from the
    // wrong row would fail on C2 or H2.
    second.reportDate = "2024-02-20";
    second.AmbientTemp = "30.00";
    second.setTemp.reset(); // never stored: empty here too
    second.O2actual = "8";
    second.O2set = "2";

    // Both rows have an empty error code and still reach the sheet: the filter value goes into the
    // file name and does not pick rows. The caller hands over rows that are already chosen.
    const ExportFile file
        = exportDataInputAlertExcel({ first, second }, FilteredRows::errorCode, rules, sampleExportMoment);
    EXPECT_EQ(file.fileName, "/TempExportErrorCodeContainers_05-03-2024_1709647509123.xlsx");
    EXPECT_EQ(exportDataInputAlertExcel({ first }, FilteredRows::inputAlerts, rules, sampleExportMoment).fileName,
        "/TempExportInputAlertsContainers_05-03-2024_1709647509123.xlsx");
    const SheetFacts facts = SheetFacts::of(file.bytes);

    EXPECT_TRUE(facts.has("merge M4:N4"));
    EXPECT_TRUE(facts.has("merge O4:P4"));
    EXPECT_FALSE(facts.has("merge U4:W4"));
    const struct {
        const char* cell;
        std::string line;
    } cells[] = {
        { "C2", "str:'2024-03-05'" }, // from the first filtered row only
        { "H2", "float:21.5" },
        { "T4", "str:'Remarks'" + header },
        { "T5", "empty" + header },
        { "U4", "<no cell>" },
        { "U6", "<no cell>" },
        { "I6", "int:10" },
        { "J6", "float:-16.5" + red }, // 1.5 off with the limit 1
        { "K6", "float:-17.9" + red }, // 1.4 from the DAT
        { "M6", "int:5" + red }, // 0.5 off, marked on the set column
        { "N6", "float:4.5" },
        { "O6", "int:2" },
        { "H7", "empty" },
        { "J7", "float:-17.5" + red }, // the set temperature counts as 0
        { "K7", "float:-17.4" }, // 0.1 from the DAT
        { "O7", "int:2" + red },
        { "P7", "int:8" },
    };
    for (const auto& c : cells)
        EXPECT_EQ(facts.cell(c.cell), c.line) << c.cell;
}

TEST(ReportDataWorkbookTest, noRowsIsRefused)
{
    // The filtered sheet takes its head from the first row, which an empty list does not have.
    // Both exports throw instead of returning a workbook without data.
    EXPECT_THROW(exportData({}, sampleExportMoment), std::invalid_argument);
    EXPECT_THROW(
        exportDataInputAlertExcel({}, FilteredRows::inputAlerts, {}, sampleExportMoment), std::invalid_argument);
}

} // namespace
} // namespace report_exports
