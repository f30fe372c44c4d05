/*
 * Builds reading histories in memory, exports them with exportAllData and reads the xlsx bytes
 * back as one text line per cell, so value type, font colour, fill and alignment are compared in a
 * single string. The fill counter is the state that passes between exports: the counter returned
 * by one call is handed to the next. Both layouts are covered, the data layout ending at column U
 * and the loading information layout adding column V. The export moment is a fixed sample, which
 * lets the file names be written out as literals.
 */
#include "logic/reports/report_exports.h"
#include "models/temp_data_model.h"
#include "support/export_moment.h"
#include "support/xlsx_sheet_facts.h"

#include <gtest/gtest.h>

namespace report_exports {

namespace {

// Appended directly after a cell's value. A marked cell has its colour entry between value and
// fill, so a match with this suffix alone also proves the cell is unmarked.
const std::string green = " fill=solid:CCFFCC h=left";
const std::string yellow = " fill=solid:FEFE99 h=left";

// Set point, supply air and return air are equal here, so no air mark appears until a test changes
// one of them. The stowage text has a leading zero that the sheet loses: "010082" is expected as
// the number 10082.
TempDataModel historyReading(const char* container, const char* date)
{
    TempDataModel r;
    r.containerNo = container;
    r.reportDate = date;
    r.reportTime = "9:5";
    r.stowagePosition = "010082";
    r.setTemp = "-18.00";
    r.DAT = "-18.00";
    r.RAT = "-18.00";
    return r;
}

std::string fillOf(const SheetFacts& facts, const std::string& cell)
{
    const std::string& line = facts.cell(cell);
    // The marker " fill=" is 6 characters long, and the 12 after it cover a value such as
    // "solid:CCFFCC". A line without a fill gives "none", which matches no expected colour.
    const auto at = line.find(" fill=");
    return at == std::string::npos ? "none" : line.substr(at + 6, 12);
}

TEST(HistoryWorkbookTest, containersAlternateTheirFillsAndTheCounterCarriesIntoTheNextExport)
{
    // Rows of one container stand next to each other: A fills rows 2 and 3, B row 4, C rows 5 and
    // 6.
    const std::vector<TempDataModel> history { historyReading("A", "2024-03-05"), historyReading("A", "2024-03-04"),
        historyReading("B", "2024-03-05"), historyReading("C", "2024-03-05"), historyReading("C", "2024-03-01") };

    const HistoryExport first = exportAllData(history, HistoryLayout::data, 0, sampleExportMoment);
    // The counter rises on a change of container, not once per container: A to B to C is two
    // changes, so a start at 0 ends at 2.
    EXPECT_EQ(first.fillCounter, 2);
    const SheetFacts facts = SheetFacts::of(first.file.bytes);
    const char* expected[] = { "solid:CCFFCC", "solid:CCFFCC", "solid:FEFE99", "solid:CCFFCC", "solid:CCFFCC" };
    // Row 1 is the header, hence the index row - 2. A, K and U sample the first, a middle and the
    // last column, since the fill must run across the whole row.
    for (int row = 2; row <= 6; ++row)
        for (const char* column : { "A", "K", "U" })
            EXPECT_EQ(fillOf(facts, column + std::to_string(row)), expected[row - 2]) << column << row;

    // Ending on an odd counter: the next export's first container takes the second fill.
    const HistoryExport odd = exportAllData({ history[0], history[2] }, HistoryLayout::data, 0, sampleExportMoment);
    EXPECT_EQ(odd.fillCounter, 1);
    // Starting at 1, A takes the second fill, B the first and C the second again; two more changes
    // bring the counter to 3.
    const HistoryExport again = exportAllData(history, HistoryLayout::data, odd.fillCounter, sampleExportMoment);
    EXPECT_EQ(again.fillCounter, 3);
    const SheetFacts second = SheetFacts::of(again.file.bytes);
    EXPECT_EQ(fillOf(second, "A2"), "solid:FEFE99");
    EXPECT_EQ(fillOf(second, "A3"), "solid:FEFE99");
    EXPECT_EQ(fillOf(second, "A4"), "solid:CCFFCC");
    EXPECT_EQ(fillOf(second, "A5"), "solid:FEFE99");
}

TEST(HistoryWorkbookTest, readingRowsCarryTextsNumbersAndAirMarks)
{
    TempDataModel marked = historyReading("ABCU1234567", "2024-03-05");
    marked.RAT = "-17.40"; // 0.60 from the set temperature
    // Supply air 0.60 colder than the set point is marked here because -18 is above the frozen
    // range, where colder air would be accepted.
    marked.DAT = "-18.60";
    marked.POL = "NLRTM";
    marked.AmbientTemp = "21.50";
    marked.SeaWaterTemp = "19";
    marked.errorCode = "AL05";
    marked.remark = "ok";
    TempDataModel plain = historyReading("MSCU7654321", "2024-03-05");
    // With no time the blank after the date remains, so A3 is expected as "2024-03-05 ".
    plain.reportTime.reset();
    // Exactly 0.50 away, for both airs, is still within the limit, so I3 and J3 carry no colour.
    plain.RAT = "-18.50";
    plain.DAT = "-18.50";
    plain.setTemp = "-18.0";
    plain.loadingTemp.reset(); // never stored: empty, not 0
    // Text that is no number leaves the numeric cell empty, neither copied as text nor turned into
    // 0.
    plain.CO2set = "n/a";

    const HistoryExport out = exportAllData({ marked, plain }, HistoryLayout::data, 0, sampleExportMoment);
    EXPECT_EQ(out.file.fileName, "/AllTempExportContainers_05-03-2024_1709647509123.xlsx");
    const SheetFacts facts = SheetFacts::of(out.file.bytes);
    const std::string header = " color=FFFFFF fill=solid:3366FF h=center";
    const struct {
        const char* cell;
        std::string line;
    } cells[] = {
        { "A1", "str:'Report date'" + header },
        { "C1", "str:'stowagePosition'" + header },
        { "L1", "str:'CO2(set)'" + header },
        { "U1", "str:'Error code'" + header },
        { "V1", "<no cell>" },
        { "A2", "str:'2024-03-05 9:5'" + green },
        { "B2", "str:'ABCU1234567'" + green },
        { "C2", "int:10082" + green },
        { "D2", "str:'NLRTM'" + green },
        { "E2", "empty" + green },
        { "G2", "int:-18" + green },
        { "I2", "float:-18.6 color=F30104" + green },
        { "J2", "float:-17.4 color=F30104" + green },
        { "R2", "float:21.5" + green },
        { "S2", "int:19" + green },
        { "T2", "str:'ok'" + green },
        { "U2", "str:'AL05'" + green },
        { "V2", "<no cell>" },
        { "A3", "str:'2024-03-05 '" + yellow },
        { "H3", "empty" + yellow },
        { "I3", "float:-18.5" + yellow },
        { "J3", "float:-18.5" + yellow },
        { "L3", "empty" + yellow },
    };
    for (const auto& c : cells)
        EXPECT_EQ(facts.cell(c.cell), c.line) << c.cell;
    // Merged ranges are listed in facts.other as lines starting with "merge "; rfind from position
    // 0 is a starts-with test.
    EXPECT_TRUE(std::none_of(
        facts.other.begin(), facts.other.end(), [](const std::string& line) { return line.rfind("merge ", 0) == 0; }));
}

TEST(HistoryWorkbookTest, loadingInformationAddsColumnVWithTheTableText)
{
    TempDataModel loaded = historyReading("ABCU1234567", "2024-03-05");
    loaded.loadingDate = "2024-03-01";
    loaded.loadingTime = "14:30";
    loaded.otherInformation = "pre-cooled";
    const TempDataModel bare = historyReading("MSCU7654321", "2024-03-05");

    const HistoryExport out = exportAllData({ loaded, bare }, HistoryLayout::loadingInformation, 0, sampleExportMoment);
    EXPECT_EQ(out.file.fileName, "/LoadingInfoContainers_05-03-2024_1709647509123.xlsx");
    const SheetFacts facts = SheetFacts::of(out.file.bytes);
    EXPECT_EQ(facts.cell("V1"), "str:'Additional loading information' color=FFFFFF fill=solid:3366FF h=center");
    // The blanks between the parts stay even when a part is absent: two stand before "pre-cooled"
    // here, and a reading without any loading details gives a cell of three blanks, not an empty
    // one.
    EXPECT_EQ(facts.cell("V2"), "str:'2024-03-01 14:30  pre-cooled'" + green);
    EXPECT_EQ(facts.cell("V3"), "str:'   '" + yellow);
    EXPECT_EQ(facts.cell("W1"), "<no cell>");
}

} // namespace
} // namespace report_exports
