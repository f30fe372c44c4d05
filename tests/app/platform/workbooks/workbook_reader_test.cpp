/*
 * Workbooks are built in memory from snippets of sheet XML and read back, so that the tests can
 * check cell values, row and column extents and the exact refusal texts. The whole-file read sets
 * the standard: the two row-by-row reads must hand over the same rows as it does, and refuse bad
 * bytes with the same words. In the tests of bad input a small helper turns a thrown WorkbookError
 * into its text, or "read" when nothing was thrown, so success and failure compare as plain
 * strings. Rows and columns are counted from zero in the reader's calls, but from one in the XML
 * and in the texts.
 */
#include "platform/workbooks/cell_address.h"
#include "platform/workbooks/cell_number_text.h"
#include "platform/workbooks/workbook_error.h"
#include "platform/workbooks/workbook_reader.h"
#include "support/compound_file_fixture.h"
#include "support/handmade_workbook.h"
#include "support/refused_workbooks.h"
#include "support/zip_fixture.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using handmade_workbook::SheetPart;
using handmade_workbook::workbookZip;
using nlohmann::json;

// Only a WorkbookError becomes a text. An exception of another type passes through and fails the
// test that called this, so a reader that let a foreign exception escape would be noticed.
std::string failureOf(const std::function<void()>& read)
{
    // The reader that the callback builds is thrown away; whether it was built without a throw is
    // all that counts here.
    try {
        read();
    } catch (const WorkbookError& error) {
        return error.what();
    }
    return "read";
}

// The refusal of the bytes, which a read row by row gives too.
std::string readFailure(const std::string& bytes, ZipLimits limits = {})
{
    // The text of the whole read is the yardstick. The two streaming reads below must end in the
    // same text, including "read" when the bytes are sound, and they get the same limits, since a
    // limit changes the outcome.
    const std::string whole = failureOf([&] { WorkbookReader::fromBytes(bytes, limits); });
    // The last sheet alone is walked here, yet the texts must still agree when the damage lies in
    // an earlier sheet, as in the case of a damaged sheet before a sound last one. A last-sheet
    // read that skipped the others unchecked would break this.
    EXPECT_EQ(failureOf([&] {
        WorkbookReader::forEachRowOfLastSheet(
            bytes, [](const WorkbookSheet&, std::uint32_t) {}, [] {}, limits);
    }),
        whole);
    // The filter takes all sheet names, so that no sheet escapes the comparison. The row callback
    // does nothing: rows handed over before a fault turns up are simply dropped.
    EXPECT_EQ(failureOf([&] {
        WorkbookReader::forEachRowOfSheets(
            bytes, [](const std::string&) { return true; }, [](const WorkbookSheet&, std::uint32_t) {},
            [](const std::string&) {}, limits);
    }),
        whole);
    // A mismatch above is recorded without stopping, so the caller still gets the whole read's
    // text for its own check.
    return whole;
}

// A row of a sheet as text: its number, then its cells up to its length ("5", "b" blank, "m" missing).
std::string rowText(const WorkbookSheet& sheet, std::uint32_t row)
{
    // The row comes in counted from zero and is printed as the sheet numbers it, so row 0 starts
    // with "1:".
    std::string line = std::to_string(row + 1) + ":";
    // The loop stops at this row's own length, not at the sheet's width. A row with the shared
    // text in A1, a blank C1 and 4 in D1 gives "1: shared m b 4", with no trailing "m" for wider
    // rows elsewhere.
    for (std::uint32_t column = 0; column < sheet.rowLength(row); ++column) {
        const SheetCell& cell = sheet.cell(row, column);
        // Presence is asked first, because a missing cell and a blank one both lack a value and
        // could not be told apart by the value alone.
        line += " " + (!cell.present() ? std::string("m") : cell.hasValue() ? cell.text : std::string("b"));
    }
    return line;
}

} // namespace

TEST(WorkbookReaderTest, numberTextsAreWholeWithoutFractionAndOtherwiseShortest)
{
    // Minus zero must lose its sign. 0.1 + 0.2 needs 17 digits to come back as the same double,
    // while 12.5 needs three. 9007199254740991 is 2^53 - 1, and it and its successor must appear
    // digit by digit. A whole number as large as 1e21 goes over to the exponent form.
    const std::pair<double, const char*> cases[] = {
        { 10082, "10082" },
        { -18, "-18" },
        { 0, "0" },
        { -0.0, "0" },
        { 12.5, "12.5" },
        { -18.5, "-18.5" },
        { 0.1 + 0.2, "0.30000000000000004" },
        { 45000.5, "45000.5" }, // a date and time as its serial
        { 9007199254740991, "9007199254740991" },
        { 9007199254740992, "9007199254740992" },
        { 1e21, "1e+21" },
        { 1.5e-7, "1.5e-7" },
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(cellNumberText(value), text) << value;

    // The same through a sheet, from the texts spreadsheet programs store.
    const std::pair<const char*, const char*> stored[] = {
        { "10082", "10082" },
        { "-18", "-18" },
        { "12.50", "12.5" },
        { "1.2E-3", "0.0012" },
        { "5.0", "5" },
        { "1E+2", "100" },
    };
    // One row for each stored text, all in column A. The index 3 makes A4 with "1.2E-3", which is
    // read back below as cell(3, 0) and must give "0.0012": the number is parsed and written anew,
    // not copied.
    std::string cells;
    for (std::size_t i = 0; i < std::size(stored); ++i)
        cells += "<row r=\"" + std::to_string(i + 1) + "\"><c r=\"A" + std::to_string(i + 1) + "\"><v>"
            + stored[i].first + "</v></c></row>";
    const WorkbookReader reader = WorkbookReader::fromBytes(workbookZip({ { "S", cells } }));
    for (std::size_t i = 0; i < std::size(stored); ++i)
        EXPECT_EQ(reader.sheet(0).cell(static_cast<std::uint32_t>(i), 0).value(), stored[i].second) << stored[i].first;
}

TEST(WorkbookReaderTest, readsEveryKindOfCellValue)
{
    // The position in this list is the index that the cells with t="s" refer to. The second entry
    // joins its runs and leaves out the phonetic text. In the fourth, _x000D_ turns into a
    // carriage return, while _x005F_ is an escaped underscore, so the x0041_ after it stays
    // literal and does not become "A".
    const std::vector<std::string> shared = {
        "<t>plain</t>",
        "<r><t>rich </t></r><r><rPr><b/></rPr><t>runs</t></r><rPh><t>phonetic</t></rPh>",
        "<t xml:space=\"preserve\"> padded </t>",
        "<t>line_x000D_end_x005F_x0041_</t>",
        "<t/>",
        "<t>a &amp; b &#x41;&#66; &lt;c&gt;</t>",
        "<t>x\r\ny<![CDATA[ <z> ]]></t>",
    };
    // The t attribute decides how the content of <v> is taken: "s" is an index into the shared
    // texts, "b" a truth value, "str" the stored result of a formula, and no t a number. The
    // formulas in J1 and K1 are not computed; their stored results are what is read.
    const std::string row = "<row r=\"1\">"
                            "<c r=\"A1\" t=\"s\"><v>0</v></c>"
                            "<c r=\"B1\" t=\"s\"><v>1</v></c>"
                            "<c r=\"C1\" t=\"s\"><v>2</v></c>"
                            "<c r=\"D1\" t=\"s\"><v>3</v></c>"
                            "<c r=\"E1\" t=\"inlineStr\"><is><t>inline</t></is></c>"
                            "<c r=\"F1\" t=\"inlineStr\"><is><r><t>in</t></r><r><t>runs</t></r></is></c>"
                            "<c r=\"G1\" t=\"b\"><v>1</v></c>"
                            "<c r=\"H1\" t=\"b\"><v>0</v></c>"
                            "<c r=\"I1\" t=\"e\"><v>#DIV/0!</v></c>"
                            "<c r=\"J1\" t=\"str\"><f>A1&amp;\"x\"</f><v>plainx</v></c>"
                            "<c r=\"K1\"><f>1+1</f><v>2</v></c>"
                            "<c r=\"L1\" s=\"3\"/>"
                            "<c r=\"M1\" t=\"s\"><v>4</v></c>"
                            "<c r=\"N1\" t=\"s\"><v>5</v></c>"
                            "<c r=\"O1\" t=\"s\"><v>6</v></c>"
                            "</row>";
    const WorkbookReader reader = WorkbookReader::fromBytes(workbookZip({ { "Data", row } }, shared));
    const WorkbookSheet& sheet = reader.sheet(0);
    // L1 has a style and nothing else, so it has no value, while M1 points to the empty shared
    // text and has the value "". The last entry shows the line break of an XML file: \r\n inside a
    // text arrives as \n, and the CDATA section keeps its angle brackets.
    const std::vector<std::optional<std::string>> expected = { "plain", "rich runs", " padded ", "line\rend_x0041_",
        "inline", "inruns", "TRUE", "FALSE", "#DIV/0!", "plainx", "2", std::nullopt, "", "a & b AB <c>", "x\ny <z> " };
    for (std::uint32_t column = 0; column < expected.size(); ++column)
        EXPECT_EQ(sheet.cell(0, column).value(), expected[column]) << columnLetters(column);
    // Column 11 is L1: the sheet still knows the cell although it has no value.
    EXPECT_TRUE(sheet.cell(0, 11).present());
    // The text "TRUE" could as well come from a text cell, so the kind is what tells a boolean or
    // an error from a text.
    EXPECT_EQ(sheet.cell(0, 6).kind, SheetCell::Kind::boolean);
    EXPECT_EQ(sheet.cell(0, 8).kind, SheetCell::Kind::error);
}

TEST(WorkbookReaderTest, rowsRunToTheLastCellAndEachRowKnowsItsOwnLength)
{
    // Cells and rows without "r" follow the one before; a lone far cell pads nothing.
    const std::string data = "<row><c><v>1</v></c><c><v>2</v></c></row>"
                             "<row r=\"3\"><c r=\"B3\"><v>3</v></c><c><v>4</v></c><c r=\"J3\"/></row>"
                             "<row r=\"6\"/>";
    const WorkbookReader reader = WorkbookReader::fromBytes(workbookZip({ { "S", data } }));
    const WorkbookSheet& sheet = reader.sheet(0);
    // Row 6 is given without cells and does not count, so the sheet ends at row 3. The first row
    // has no number and becomes row 1; the cell after B3 has no reference and becomes C3.
    EXPECT_EQ(sheet.rowCount(), 3u);
    // The blank J3 counts for the column count, giving 10, and for the length of its row, though
    // it holds no value.
    EXPECT_EQ(sheet.columnCount(), 10u);
    EXPECT_EQ(sheet.rowLength(0), 2u);
    EXPECT_EQ(sheet.rowLength(1), 0u);
    EXPECT_EQ(sheet.rowLength(2), 10u);
    EXPECT_EQ(sheet.cell(0, 1).value(), "2");
    EXPECT_EQ(sheet.cell(2, 2).value(), "4");
    EXPECT_FALSE(sheet.cell(2, 3).present());
    // Padding reaches the last valued column (C3), not the empty J3.
    EXPECT_EQ(sheet.valueColumnCount(), 3u);
    EXPECT_EQ(sheet.paddedRow(0).size(), 3u);
    // A width can be asked for beyond the valued columns; the places past the end of the row are
    // then filled with missing cells.
    const auto padded = sheet.paddedRow(0, 10);
    ASSERT_EQ(padded.size(), 10u);
    EXPECT_EQ(padded[1].value(), "2");
    EXPECT_FALSE(padded[9].present());
    // requireCell refuses a missing cell such as D3 but accepts a blank one: J3 comes back without
    // a value.
    EXPECT_THROW(sheet.requireCell(2, 3), WorkbookError);
    EXPECT_EQ(sheet.requireCell(2, 9).value(), std::nullopt);

    // XFD1048576 is the last cell a sheet can have: 2^20 rows and 2^14 columns. Counted from zero
    // it is row 1048575 and column 16383, so an error of one at either edge would show here.
    const WorkbookReader far = WorkbookReader::fromBytes(
        workbookZip({ { "S", "<row r=\"1048576\"><c r=\"XFD1048576\"><v>7</v></c></row>" } }));
    EXPECT_EQ(far.sheet(0).rowCount(), 1048576u);
    EXPECT_EQ(far.sheet(0).columnCount(), 16384u);
    EXPECT_EQ(far.sheet(0).cell(1048575, 16383).value(), "7");
}

TEST(WorkbookReaderTest, emptyStyledCellsOutToTheSheetsLastCellDoNotWidenTheWalk)
{
    // As gnumeric saves a styled sheet: values in A1:B3, then styled empty cells to XFD1048576. Blank cells
    // inside the values stay present.
    const std::string data = "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c><c r=\"Z1\" s=\"1\"/></row>"
                             "<row r=\"3\"><c r=\"A3\" s=\"1\"/><c r=\"B3\"><v>3</v></c></row>"
                             "<row r=\"4\"><c r=\"A4\" s=\"1\"/></row>"
                             "<row r=\"1048576\"><c r=\"XFD1048576\" s=\"1\" t=\"n\"></c></row>";
    const WorkbookReader reader = WorkbookReader::fromBytes(workbookZip({ { "S", data } }));
    const WorkbookSheet& sheet = reader.sheet(0);
    // The row count ends at the last row with a value, row 3, although rows 4 and 1048576 hold
    // blank cells. A walk over rowCount and valueColumnCount thus covers 3 by 2 places instead of
    // the whole grid.
    EXPECT_EQ(sheet.rowCount(), 3u);
    EXPECT_EQ(sheet.valueColumnCount(), 2u);
    // columnCount, unlike valueColumnCount, does take blank cells into account, so the far corner
    // widens it to 16384. Code that pads rows must not use it as its width.
    EXPECT_EQ(sheet.columnCount(), 16384u);
    EXPECT_EQ(sheet.paddedRow(0).size(), 2u);
    EXPECT_TRUE(sheet.paddedRow(2)[0].present());
    EXPECT_FALSE(sheet.paddedRow(2)[0].hasValue());
    // Leaving the far blank cell out of the walk does not drop it: asked for directly, it is still
    // there.
    EXPECT_TRUE(sheet.cell(1048575, 16383).present());
}

TEST(WorkbookReaderTest, styledEmptyCellsAmongValuesArePresentWithoutAValue)
{
    // Blank cells between, before and after values, runs of them, a styled cell holding a value, an
    // empty <v/> and a row of blank cells only.
    const std::string data
        = "<row r=\"1\"><c r=\"A1\" s=\"2\"/><c r=\"B1\" s=\"2\"><v>5</v></c>"
          "<c r=\"C1\" s=\"2\"/><c r=\"D1\" s=\"2\"/><c r=\"E1\" s=\"3\" t=\"inlineStr\"><is><t>x</t></is></c>"
          "<c r=\"G1\" s=\"2\"><v></v></c><c r=\"H1\" s=\"2\"/></row>"
          "<row r=\"2\"><c r=\"B2\" s=\"2\"/><c r=\"C2\" s=\"2\"/></row>"
          "<row r=\"3\"><c r=\"A3\"><v>7</v></c></row>";
    const WorkbookReader reader = WorkbookReader::fromBytes(workbookZip({ { "S", data } }));
    const WorkbookSheet& sheet = reader.sheet(0);
    EXPECT_EQ(sheet.rowCount(), 3u);
    // The length of row 1 runs to the blank H1, so it is 8, while the valued columns end at E1,
    // which makes 5. G1 has an empty <v/> and counts as blank, so it does not push that number to
    // 7.
    EXPECT_EQ(sheet.rowLength(0), 8u);
    EXPECT_EQ(sheet.rowLength(1), 3u);
    EXPECT_EQ(sheet.columnCount(), 8u);
    EXPECT_EQ(sheet.valueColumnCount(), 5u);
    // Column by column: missing (m), blank (b) or the value.
    const std::vector<std::string> expected = { "b", "5", "b", "b", "x", "m", "b", "b", "m" };
    const auto kindOf = [](const SheetCell& cell) {
        return !cell.present() ? std::string("m") : cell.hasValue() ? cell.text : std::string("b");
    };
    // Nine is one more than the row's length, so the last cell is pure padding. The same texts
    // must come from the padded row and from single lookups.
    const std::vector<SheetCell> padded = sheet.paddedRow(0, 9);
    for (std::uint32_t column = 0; column < expected.size(); ++column) {
        EXPECT_EQ(kindOf(sheet.cell(0, column)), expected[column]) << columnLetters(column);
        EXPECT_EQ(kindOf(padded[column]), expected[column]) << columnLetters(column);
        // Padding cells carry their own column number too, so F1 and the ninth cell can be placed
        // by the caller like the others.
        EXPECT_EQ(padded[column].column, column);
    }
    EXPECT_EQ(sheet.cell(0, 1).kind, SheetCell::Kind::number);
    EXPECT_EQ(sheet.requireCell(0, 2).value(), std::nullopt);
    EXPECT_THROW(sheet.requireCell(0, 5), WorkbookError);
    EXPECT_EQ(kindOf(sheet.cell(1, 0)), "m");
    EXPECT_EQ(kindOf(sheet.cell(1, 1)), "b");
    EXPECT_EQ(kindOf(sheet.cell(1, 2)), "b");
    // Row 2 is three cells long, and asking for the fourth gives a missing cell, not an error.
    // Only requireCell throws for one.
    EXPECT_EQ(kindOf(sheet.cell(1, 3)), "m");
    EXPECT_EQ(sheet.cell(2, 0).value(), "7");
}

TEST(WorkbookReaderTest, cellsAndRowsOutOfOrderAreSortedTheLaterOfTwoKept)
{
    // C1 comes before A1 and B1; B1 is given as a value and then as a blank cell (the blank wins), A1 as
    // a blank and then a value; row 2 comes before row 1 and again after it, its cells merged.
    const std::string data
        = "<row r=\"2\"><c r=\"B2\"><v>21</v></c></row>"
          "<row r=\"1\"><c r=\"C1\"><v>3</v></c><c r=\"A1\" s=\"1\"/><c r=\"B1\"><v>2</v></c>"
          "<c r=\"B1\" s=\"1\"/><c r=\"A1\"><v>1</v></c><c r=\"E1\" s=\"1\"/></row>"
          "<row r=\"2\"><c r=\"A2\"><v>20</v></c><c r=\"B2\"><v>22</v></c><c r=\"D2\" s=\"1\"/></row>";
    const WorkbookReader reader = WorkbookReader::fromBytes(workbookZip({ { "S", data } }));
    const WorkbookSheet& sheet = reader.sheet(0);
    // The two pieces of row 2 are merged into a single row, so the sheet has two rows, not three.
    EXPECT_EQ(sheet.rowCount(), 2u);
    EXPECT_EQ(sheet.cell(0, 0).value(), "1");
    // The later B1 is blank and replaces the value 2 altogether: the cell stays present, but the
    // old value must not shine through.
    EXPECT_TRUE(sheet.cell(0, 1).present());
    EXPECT_EQ(sheet.cell(0, 1).value(), std::nullopt);
    EXPECT_EQ(sheet.cell(0, 2).value(), "3");
    EXPECT_FALSE(sheet.cell(0, 3).present());
    EXPECT_TRUE(sheet.cell(0, 4).present());
    EXPECT_EQ(sheet.rowLength(0), 5u);
    EXPECT_EQ(sheet.cell(1, 0).value(), "20");
    // B2 was 21 in the first piece of the row and 22 in the second. The later piece wins for this
    // cell, while A2 and D2 are added from it.
    EXPECT_EQ(sheet.cell(1, 1).value(), "22");
    EXPECT_FALSE(sheet.cell(1, 2).present());
    EXPECT_TRUE(sheet.cell(1, 3).present());
    EXPECT_EQ(sheet.rowLength(1), 4u);
    // C1 is the last column with a value. E1 and D2 are blank, so they lengthen their rows to 5
    // and 4 but leave this at 3.
    EXPECT_EQ(sheet.valueColumnCount(), 3u);
}

TEST(WorkbookReaderTest, theLastSheetReadRowByRowGivesTheRowsOfTheWholeSheet)
{
    // Shared and inline texts, blank runs, rows without "r", a row of blanks only and a gap; then rows
    // out of order and given twice, which are put in order whole, the rows seen so far coming again.
    struct Case {
        const char* name;
        std::string data;
        // How many times the restart callback is expected to run for this sheet.
        int restarts;
    };
    // For "out of order", row 3 is handed over first. Row 1 then shows that the order is broken,
    // so the restart callback runs and rows 1 and 3 are given in order. A repeated row number has
    // the same effect, as its cells must be merged with those already handed over.
    const Case cases[] = {
        { "in order",
            "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" s=\"1\"/><c r=\"D1\"><v>4</v></c></row>"
            "<row><c t=\"inlineStr\"><is><t>in</t></is></c></row><row r=\"4\"><c r=\"B4\" s=\"1\"/></row>"
            "<row r=\"6\"><c r=\"A6\"><v>6</v></c></row>",
            0 },
        { "out of order", "<row r=\"3\"><c r=\"A3\"><v>3</v></c></row><row r=\"1\"><c r=\"B1\"><v>1</v></c></row>", 1 },
        { "a row given twice",
            "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><c r=\"A2\"><v>2</v></c></row>"
            "<row r=\"2\"><c r=\"B2\"><v>22</v></c></row>",
            1 },
    };
    for (const Case& c : cases) {
        // The sheet before and the chart sheet must leave no trace: a 9 among the visited rows
        // would mean that the wrong sheet was walked.
        const std::string bytes = workbookZip(
            { { "First", "<row r=\"1\"><c r=\"A1\"><v>9</v></c></row>" }, { "Chart", "", true }, { "Last", c.data } },
            { "<t>shared</t>" });
        const WorkbookReader whole = WorkbookReader::fromBytes(bytes);
        std::vector<std::string> expected;
        // Eight rows reach past row 6, the highest one used. Rows of length zero are left out of
        // the expected list because the walk does not visit them; row 4, with only a blank B4, is
        // visited and gives "4: m b".
        for (std::uint32_t row = 0; row < 8; ++row)
            if (whole.lastSheet().rowLength(row) > 0)
                expected.push_back(rowText(whole.lastSheet(), row));
        std::vector<std::string> visited;
        int restarts = 0;
        WorkbookReader::forEachRowOfLastSheet(
            bytes,
            [&visited](const WorkbookSheet& sheet, std::uint32_t row) {
                EXPECT_EQ(sheet.name(), "Last");
                visited.push_back(rowText(sheet, row));
            },
            [&] {
                // The caller has to forget what it gathered before the restart, since the rows
                // start over. Without the clear, row 3 of the second case would be in the list
                // twice.
                ++restarts;
                visited.clear();
            });
        EXPECT_EQ(visited, expected) << c.name;
        EXPECT_EQ(restarts, c.restarts) << c.name;
    }
}

TEST(WorkbookReaderTest, theNamedSheetsReadRowByRowGiveTheirRowsInWorkbookOrder)
{
    // The middle sheet's rows are out of order: they come again, put in order, after its restart.
    const std::string bytes = workbookZip(
        { { "First",
              "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
              "<row r=\"2\"><c r=\"B2\" s=\"1\"/></row>" },
            { "Skipped", "<row r=\"1\"><c r=\"A1\"><v>5</v></c></row>" }, { "Chart", "", true },
            { "Middle", "<row r=\"3\"><c r=\"A3\"><v>3</v></c></row><row r=\"1\"><c r=\"C1\"><v>7</v></c></row>" },
            { "Last", "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c></row>" } },
        { "<t>shared</t>" });
    // Rows and restarts go into one list, so their order among each other is checked as well. Here
    // nothing is cleared on a restart, which keeps the rows given before it visible.
    std::vector<std::string> visited;
    std::vector<std::string> restarted;
    WorkbookReader::forEachRowOfSheets(
        bytes, [](const std::string& name) { return name != "Skipped"; },
        [&visited](const WorkbookSheet& sheet, std::uint32_t row) {
            // The column count is taken during the walk and is the width known so far, not the
            // final one: First reports 1 at its first row and 2 once B2 has come. Middle gives 1
            // before its restart and 3 after it, when its rows have been put in order.
            visited.push_back(sheet.name() + " " + rowText(sheet, row) + " of " + std::to_string(sheet.columnCount()));
        },
        [&](const std::string& name) {
            restarted.push_back(name);
            visited.push_back("restart " + name);
        });
    EXPECT_EQ(visited,
        (std::vector<std::string> { "First 1: 1 of 1", "First 2: m b of 2", "Middle 3: 3 of 1", "restart Middle",
            "Middle 1: m m 7 of 3", "Middle 3: 3 of 3", "Last 2: shared of 1" }));
    // A restart concerns the one sheet it names. The rows of First are not given again when Middle
    // starts over.
    EXPECT_EQ(restarted, (std::vector<std::string> { "Middle" }));
}

TEST(WorkbookReaderTest, sheetsComeInWorkbookOrderWithoutChartsheetsAndStrictFilesRead)
{
    // Plain, Strict and with macros (.xlsm).
    for (const auto& [strict, macros] : { std::pair { false, false }, { true, false }, { false, true } }) {
        const WorkbookReader reader = WorkbookReader::fromBytes(
            workbookZip({ { "First", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>" }, { "Chart", "", true },
                            { "Third", "<row r=\"1\"><c r=\"A1\"><v>3</v></c></row>" } },
                {}, strict, macros));
        // The chart sheet is left out of the names, and so the last sheet is Third, with the
        // others keeping their order.
        EXPECT_EQ(reader.sheetNames(), (std::vector<std::string> { "First", "Third" })) << strict << macros;
        EXPECT_EQ(reader.lastSheet().cell(0, 0).value(), "3");
        EXPECT_EQ(reader.findSheet("First")->cell(0, 0).value(), "1");
        // Names are matched with their case, and a name that is not found gives a null pointer, as
        // does the name of a chart sheet.
        EXPECT_EQ(reader.findSheet("first"), nullptr);
        EXPECT_EQ(reader.findSheet("Chart"), nullptr);
    }
}

TEST(WorkbookReaderTest, badFilesFailWithTheirTexts)
{
    const std::string unsupported = WorkbookReader::unsupportedText;
    const std::string noSheet = WorkbookReader::noSheetText;
    struct Case {
        const char* name;
        std::string bytes;
        // Only the beginning is compared, as the reader may add the particular fault after it.
        std::string startOfText;
    };
    // The bad cells each break one rule: index 5 with a single shared text, a <c> that is not
    // closed, digits before letters in a reference, and &nbsp;, which HTML knows but XML does not.
    // The compound file cut at 700 bytes keeps its 512-byte header but no complete sector after
    // it, and so is refused as unsupported rather than as password-protected.
    const Case cases[] = {
        { "not a ZIP", "id,name\n1,a\n", unsupported },
        { "empty bytes", "", unsupported },
        { "a ZIP without a workbook", makeZip(json::array({ { { "name", "word/document.xml" }, { "text", "<w/>" } } })),
            unsupported },
        { "no worksheet", workbookZip({}), noSheet },
        { "only a chartsheet", workbookZip({ { "Chart", "", true } }), noSheet },
        { "bad shared index",
            workbookZip({ { "S", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>" } }, { "<t>only</t>" }),
            "Damaged Excel file: " },
        { "broken XML", workbookZip({ { "S", "<row r=\"1\"><c r=\"A1\"><v>1</v></row>" } }), "Damaged Excel file: " },
        { "bad reference", workbookZip({ { "S", "<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>" } }),
            "Damaged Excel file: " },
        { "bad number", workbookZip({ { "S", "<row r=\"1\"><c r=\"A1\"><v>abc</v></c></row>" } }),
            "Damaged Excel file: " },
        { "unknown entity", workbookZip({ { "S", "<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&nbsp;</v></c></row>" } }),
            "Damaged Excel file: " },
        { "unclosed shared texts", workbookZip({ { "S", "" } }, { "<t>open" }), "Damaged Excel file: " },
        { "a damaged sheet before a sound last one",
            workbookZip({ { "First", "<row r=\"1\"><c r=\"A1\"><v>abc</v></c></row>" },
                { "Last", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>" } }),
            "Damaged Excel file: " },
        { "a password-protected workbook", compoundFile({ u"EncryptionInfo", u"EncryptedPackage" }),
            WorkbookReader::passwordProtectedText },
        { "an .xls workbook", compoundFile({ u"Workbook" }), unsupported },
        { "a compound file cut short", compoundFile({ u"EncryptionInfo" }).substr(0, 700), unsupported },
    };
    // The second call of readFailure is there for the message and runs only when the check has
    // failed.
    for (const Case& c : cases)
        EXPECT_TRUE(readFailure(c.bytes).starts_with(c.startOfText)) << c.name << ": " << readFailure(c.bytes);
}

TEST(WorkbookReaderTest, aFileThatIsNoWorkbookIsToldByWhatItIs)
{
    // A real workbook cut short, a Word document, an old .xls and the rest: the text says what the user
    // has in hand, not only that it is no .xlsx.
    for (const RefusedWorkbook& refused : refusedWorkbooks()) {
        if (refused.overSizeLimit)
            continue; // refused before the reader sees it
        // The full text is compared here, not just its beginning, because the reason given to the
        // user is what this test is about.
        EXPECT_EQ(readFailure(refused.bytes), refused.reason) << refused.name;
    }
    // Makes a package whose relationships name the given path as the main document. The body of
    // that part is a mere placeholder, so the path is what sets the presentation apart.
    const auto package = [](const char* mainPart, const json& more = json::array()) {
        json entries = json::array({ { { "name", "_rels/.rels" },
            { "text",
                std::string("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                            "2006/relationships/officeDocument\" Target=\"")
                    + mainPart + "\"/></Relationships>" } } });
        entries.push_back({ { "name", mainPart }, { "text", "<document/>" } });
        for (const json& entry : more)
            entries.push_back(entry);
        return makeZip(entries);
    };
    const std::string unsupported = WorkbookReader::unsupportedText;
    // The mimetype entry tells OpenDocument files apart: a spreadsheet is named with its .ods
    // ending, a text document just as an OpenDocument file. The last case is nothing but the four
    // bytes that open a ZIP entry, so the file is taken for a ZIP that was cut short and called
    // damaged, not unsupported.
    const std::pair<std::string, std::string> cases[] = {
        { package("ppt/presentation.xml"), unsupported + ". The file is a PowerPoint presentation (.pptx)" },
        { makeZip(json::array({ { { "name", "mimetype" }, { "text", "application/vnd.oasis.opendocument.spreadsheet" },
              { "stored", true } } })),
            unsupported + ". The file is an OpenDocument spreadsheet (.ods)" },
        { makeZip(json::array({ { { "name", "mimetype" }, { "text", "application/vnd.oasis.opendocument.text" } } })),
            unsupported + ". The file is an OpenDocument file" },
        { compoundFile({ u"WordDocument" }), unsupported + ". The file is a Word 97-2003 document (.doc)" },
        { std::string("PK\x03\x04", 4),
            "Damaged Excel file: The file is cut short (the directory at the end of its "
            "archive is missing)" },
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(readFailure(bytes), text);
}

TEST(WorkbookReaderTest, aSheetThatInflatesBeyondTheLimitIsRefused)
{
    // 8 MiB of blanks, of comments or of a processing instruction inside the sheet part compress to a few
    // kilobytes.
    std::string comments;
    // The shift binds tighter than the comparison, so the loop runs until 8388608 bytes are
    // reached. Each comment is 65536 + 7 = 65543 bytes long, which takes 128 of them.
    while (comments.size() < 8 << 20)
        comments += "<!--" + std::string(64 * 1024, 'c') + "-->";
    // None of these paddings adds a cell, so the limit has to count the inflated bytes of the part
    // and not what is made of them.
    const std::string paddings[] = { std::string(8 << 20, ' '), comments, "<?pad " + std::string(8 << 20, 'p') + "?>" };
    const std::string limitText = "The workbook is too large to import: The entry \"xl/worksheets/sheet1.xml\" "
                                  "inflates beyond the size limit of 1 MB";
    for (const std::string& padding : paddings) {
        const std::string bomb = workbookZip({ { "S", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>" + padding } });
        // Without strong compression the test would prove nothing, hence the assertion that stops
        // it. Below 64 KiB, the 8 MiB of padding have shrunk to less than 1/128.
        ASSERT_LT(bomb.size(), 64u * 1024);
        try {
            WorkbookReader::fromBytes(bomb, ZipLimits { .maxEntryBytes = 1 << 20 });
            ADD_FAILURE() << "read";
        } catch (const WorkbookError& error) {
            // The kind has to be checked on the error itself, as readFailure hands back no more
            // than the text.
            EXPECT_EQ(error.kind(), WorkbookError::Kind::tooLarge);
            // Too large, not damaged: the workbook is sound, only bigger than an import takes.
            EXPECT_EQ(error.what(), limitText);
        }
        // The same bytes are read without trouble under the default limits, so it is the limit of
        // 1 MiB and not the content that refuses them.
        EXPECT_EQ(WorkbookReader::fromBytes(bomb).sheet(0).cell(0, 0).value(), "1");
        EXPECT_EQ(readFailure(bomb, ZipLimits { .maxEntryBytes = 1 << 20 }), limitText);
    }
}

TEST(WorkbookReaderTest, aCellTooLongForAnyCellIsRefusedAsItComesNotOnceItIsWhole)
{
    // 8 MiB of one cell's text under a limit of 4 MiB: the cell is refused before the part is.
    const std::string text(8 << 20, 'z');
    // An inline text, a formula's text result and a number are read from different elements or
    // under different types, and each must stop at the limit for a cell.
    const std::string cells[] = {
        "<c r=\"B1\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>",
        "<c r=\"B1\" t=\"str\"><v>" + text + "</v></c>",
        "<c r=\"B1\"><v>" + text + "</v></c>",
    };
    for (const std::string& cell : cells) {
        // With 8 MiB of text and 4 MiB allowed, waiting for the end of the cell would run into the
        // limit of the part and give the "too large" text. Getting the text about the cell shows
        // that the count is checked while the characters come in.
        const std::string refusal
            = readFailure(workbookZip({ { "Manifest", "<row r=\"1\"><c r=\"A1\"><v>1</v></c>" + cell + "</row>" } }),
                ZipLimits { .maxEntryBytes = 4 << 20 });
        EXPECT_EQ(refusal,
            "Damaged Excel file: the cell B1 of the sheet \"Manifest\" holds more than 32,767 characters, the most a "
            "cell can hold")
            << cell.substr(0, 30);
    }
    // A shared text that long is not kept, and the cell that uses it is refused all the same.
    EXPECT_EQ(readFailure(workbookZip({ { "Manifest", "<row r=\"1\"><c r=\"B1\" t=\"s\"><v>0</v></c></row>" } },
                  { "<t>" + std::string(2 << 20, 'z') + "</t>" })),
        "Damaged Excel file: the cell B1 of the sheet \"Manifest\" holds more than 32,767 characters, the most a "
        "cell can hold");
}

TEST(WorkbookReaderTest, readsAWorkbookWrittenByAnotherProgram)
{
    QTemporaryDir dir;
    // The script writes into a temporary directory that is removed when dir goes out of scope. If
    // no file were written, the stream would yield an empty string, which the reader refuses.
    const std::string path = dir.filePath("openpyxl.xlsx").toStdString();
    runPythonScript("xlsx_fixture.py", { path });
    std::ifstream in(path, std::ios::binary);
    const WorkbookReader reader = WorkbookReader::fromBytes(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    EXPECT_EQ(reader.sheetNames(), (std::vector<std::string> { "Voyage", "Bay plan", "Manifest" }));
    const WorkbookSheet& sheet = reader.lastSheet();
    // The rows run to the "far" cell in J5, which also sets the column count of 10. Row 4 is empty
    // in between and has the length 0.
    EXPECT_EQ(sheet.rowCount(), 5u);
    EXPECT_EQ(sheet.columnCount(), 10u);
    EXPECT_EQ(sheet.rowLength(1), 7u);
    EXPECT_EQ(sheet.rowLength(2), 7u); // the empty formula cell is not written
    EXPECT_EQ(sheet.rowLength(3), 0u);
    // The codes "007" and "00123" keep their leading zeros because they are texts; read as numbers
    // they would become 7 and 123. The half in 45356.5 is the time of day, noon.
    const std::vector<std::vector<std::optional<std::string>>> expected = {
        { "Container", "Set point", "Vent", "Loaded", "Checked", "Formula", "Code" },
        // Dates as serials; a formula without a stored result has no value.
        { "MSKU1234567", "-18", "12.5", "45356.5", "TRUE", std::nullopt, "007" },
        { "TGHU7654321", "10082", "0.1", "61", "FALSE", std::nullopt, "00123" },
    };
    for (std::uint32_t row = 0; row < expected.size(); ++row)
        for (std::uint32_t column = 0; column < expected[row].size(); ++column)
            EXPECT_EQ(sheet.cell(row, column).value(), expected[row][column]) << columnLetters(column) << row + 1;
    // F2 holds a formula without a stored result: the cell is present even though it has no value.
    EXPECT_TRUE(sheet.cell(1, 5).present());
    EXPECT_EQ(sheet.cell(4, 9).value(), "far");
}

TEST(WorkbookReaderTest, aCellTextNoCellCouldHoldRefusesTheWorkbookNamingTheCell)
{
    using namespace std::string_literals;
    // Exactly the most a cell can hold, so adding a single "y" further down makes the smallest
    // text that must be refused.
    const std::string longest(32767, 'x');
    const auto sharedCell = [](const char* at, int index) {
        return std::string("<c r=\"") + at + "\" t=\"s\"><v>" + std::to_string(index) + "</v></c>";
    };
    const auto inlineCell = [](const char* at, const std::string& text) {
        return std::string("<c r=\"") + at + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
    };
    // At the limit, in shared and inline texts and as a formula's result, every text is taken.
    const WorkbookReader fits
        = WorkbookReader::fromBytes(workbookZip({ { "Manifest",
                                                    "<row r=\"1\">" + sharedCell("A1", 0) + inlineCell("B1", longest)
                                                        + "<c r=\"C1\" t=\"str\"><v>" + longest + "</v></c></row>" } },
            { "<t>" + longest + "</t>" }));
    for (std::uint32_t column = 0; column < 3; ++column)
        EXPECT_EQ(fits.sheet(0).cell(0, column).text.size(), longest.size()) << columnLetters(column);

    // A shared text is named by the cell that uses it; one no cell uses refuses nothing.
    const std::vector<std::string> shared
        = { "<t>ok</t>", "<t>" + longest + "y</t>", "<t>K\xFChl</t>", "<t>KS_x0000_TU</t>" };
    // The cells under test follow two sound ones, A2 and A3, so a refusal that names B3 has found
    // the right cell and not just the first one of the sheet or the row.
    const auto refusal = [&](const std::string& cells) {
        return readFailure(workbookZip(
            { { "Manifest",
                "<row r=\"2\"><c r=\"A2\"><v>1</v></c></row><row r=\"3\">" + sharedCell("A3", 0) + cells + "</row>" } },
            shared));
    };
    // With no cell added, the three faulty shared texts are in the file but unused, and the
    // workbook is read.
    EXPECT_EQ(refusal(""), "read");
    // In the error cell the byte C3 begins a two-byte character whose second byte is absent. The s
    // after the last text gives a std::string of five characters; as a plain C string it would end
    // at the NUL, and the cell would hold a harmless "KS".
    const std::pair<std::string, std::string> cases[] = {
        { sharedCell("B3", 1), "more than 32,767 characters" },
        { inlineCell("B3", longest + "y"), "more than 32,767 characters" },
        // Ten million characters from a few kilobytes of package.
        { inlineCell("B3", std::string(10 << 20, 'z')), "more than 32,767 characters" },
        { "<c r=\"B3\" t=\"str\"><v>" + longest + "y</v></c>", "more than 32,767 characters" },
        { sharedCell("B3", 2), "text that is not UTF-8" },
        { inlineCell("B3", "K\xFChl"), "text that is not UTF-8" },
        { "<c r=\"B3\" t=\"e\"><v>#N/A\xC3</v></c>", "text that is not UTF-8" },
        { sharedCell("B3", 3), "a NUL character" },
        { inlineCell("B3", "KS\0TU"s), "a NUL character" },
    };
    for (const auto& [cells, fault] : cases) {
        const std::string text = refusal(cells);
        // The text must name both the cell and the sheet before the fault, so that the user can
        // find the place in the workbook.
        EXPECT_TRUE(text.starts_with("Damaged Excel file: the cell B3 of the sheet \"Manifest\" holds " + fault))
            << text;
    }
}
