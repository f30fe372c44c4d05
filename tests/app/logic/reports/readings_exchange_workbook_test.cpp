/*
 * Exports readings with writeWorkbook and checks the bytes from two sides: readWorkbook gives back
 * the rows and the sender, and SheetFacts gives cells, fills, font colours and widths. The reader
 * tests build their sheets by hand through WorkbookWriter, so that single cells can be absent,
 * blank or in need of cleaning. The switch count passes by reference through each export: it goes
 * up at a change of container, and whether it is even or odd picks the fill. A caller therefore
 * has to keep the same variable from one export to the next for the colours to go on.
 */
#include "logic/reports/readings_exchange_workbook.h"
#include "models/voyage_model.h"
#include "platform/workbooks/workbook_writer.h"
#include "support/exchange_sender.h"
#include "support/xlsx_sheet_facts.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace readings_exchange {
namespace {

// The default temperatures are 0.2 apart, so a reading built without them is not marked red.
// Passing std::nullopt leaves the field absent, which is not the same input as an empty text.
TempDataModel exchangedReading(
    const char* container, std::optional<std::string> loadingTemp = "-18.0", std::optional<std::string> dat = "-18.2")
{
    TempDataModel r;
    r.containerNo = container;
    r.reportDate = "2024-03-05";
    r.reportTime = "9:5";
    r.loadingTemp = std::move(loadingTemp);
    r.DAT = std::move(dat);
    return r;
}

// Fills the fields the sheet carries and also some it does not, so that a round trip shows both.
// The texts are already in the form the reader leaves: RAT has no unit and CO2set no percent sign,
// otherwise the comparison after reading would differ. The negative DAT shows that its sign
// survives.
TempDataModel fullReading()
{
    TempDataModel r;
    r.idReport = 7;
    r.voyageId = 3;
    r.containerNo = "MSCU1234567";
    r.reportDate = "2024-03-05";
    r.reportTime = "14:30";
    r.stowagePosition = "010482";
    r.POL = "NLRTM";
    r.POD = "SGSIN";
    r.commodity = "Bananas";
    r.setTemp = "13.3";
    r.loadingTemp = "13.5";
    r.DAT = "-13.4";
    r.RAT = "14.1";
    r.freshAir = "25";
    r.CO2set = "6";
    r.CO2actual = "5.8";
    r.O2set = "2";
    r.O2actual = "2.1";
    r.CA = "Yes";
    r.CT = "No";
    r.AmbientTemp = "28.50";
    r.SeaWaterTemp = "26.00";
    r.errorCode = "AL20";
    r.remark = "Door seal\nchecked";
    r.createdReportDate = "05-03-2024";
    r.createdTempReportDate = "05-03-2024 14:31:00";
    r.modifiedTempReportDate = "06-03-2024";
    r.haveInputAlerts = 0;
    r.userName = "A. Officer";
    r.userEmail = "officer@ship.example";
    r.haveDefrostMode = 0;
    r.loadingDate = "2024-03-01";
    r.loadingTime = "8:0";
    r.otherInformation = "Vent closed";
    return r;
}

// The switch count is both input and output: its value on entry decides the fill of the first
// container, and the changes found in the readings are added to it.
std::vector<char> written(const std::vector<TempDataModel>& readings, int& switches)
{
    VoyageModel voyage;
    voyage.voyageNo = "V-101";
    voyage.vesselName = "NORTHERN STAR";
    return writeWorkbook(readings, exchangeSender(), { voyage }, switches);
}

std::string asString(const std::vector<char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

TEST(ReadingsExchangeWorkbookTest, writtenThenReadGivesTheCarriedFieldsAndTheSender)
{
    TempDataModel noTime = exchangedReading("TGHU7654321");
    noTime.reportTime.reset();
    int switches = 0;
    const ImportedReadings back = readWorkbook(asString(written({ fullReading(), noTime }, switches)));

    ASSERT_EQ(back.rows.size(), 2u);
    TempDataModel expected = fullReading();
    // Not carried by the sheet.
    expected.idReport.reset();
    // A field that is not carried comes back as std::nullopt, while a carried field that was
    // absent comes back as an empty text. The expected reading therefore needs these resets and
    // not empty strings.
    expected.voyageId.reset();
    expected.createdReportDate.reset();
    expected.createdTempReportDate.reset();
    expected.haveInputAlerts.reset();
    expected.haveDefrostMode.reset();
    expected.loadingDate.reset();
    expected.loadingTime.reset();
    expected.otherInformation.reset();
    // Comparing the JSON texts checks at once each field that toJson writes, so a field that
    // starts or stops being carried shows here.
    EXPECT_EQ(back.rows[0].toJson().dump(), expected.toJson().dump());

    // The stamp of this row was written as "2024-03-05 ", and the split at the blank gives the
    // date back without it.
    EXPECT_EQ(back.rows[1].reportDate, "2024-03-05");
    EXPECT_EQ(back.rows[1].reportTime, "") << "a missing time is written as one space after the date";
    EXPECT_EQ(back.rows[1].remark, "") << "absent values come back as empty texts";
    EXPECT_EQ(back.rows[1].userName, "");

    ASSERT_TRUE(back.sender);
    LoginUserDetail expectedSender = exchangeSender();
    EXPECT_EQ(back.sender->toJson().dump(), expectedSender.toJson().dump());
}

TEST(ReadingsExchangeWorkbookTest, theLoadingTemperatureIsRedOnlyAboveHalfADegreeFromTheDat)
{
    struct Case {
        std::optional<std::string> loading;
        std::optional<std::string> dat;
        bool red;
    };
    // The two values are rounded to two decimals before they are compared: -18.504 becomes -18.50,
    // which is 0.50 from -18.00 and stays plain, while -18.506 becomes -18.51, which is 0.51 away
    // and is red. An absent value counts as 0, but a text that is no number stops the comparison:
    // "-" taken as 0 would be 18 degrees off and red.
    const Case cases[] = {
        { "5", std::nullopt, true }, // 5.00 against 0.00
        { std::nullopt, std::nullopt, false },
        { "", " ", false },
        { "-17.5", "-18", false }, // 0.50 is not more than 0.5
        { "-17.4", "-18", true },
        { "-18.6", "-18.0", true },
        { "-18.504", "-18.0", false }, // rounded to -18.50 first
        { "-18.506", "-18.0", true },
        { "-", "-18", false }, // not a number: not compared
        { "4", "abc", false },
    };
    for (const Case& c : cases) {
        TempDataModel r = exchangedReading("MSCU1", c.loading, c.dat);
        EXPECT_EQ(loadingTempMarked(r), c.red) << c.loading.value_or("<none>") << " / " << c.dat.value_or("<none>");
    }
}

TEST(ReadingsExchangeWorkbookTest, sheetsHeadersFillsAndTheRedCellAsAnotherReaderSeesThem)
{
    // Containers A, A, B, C, C: one fill per container, switching at each new number.
    std::vector<TempDataModel> readings { exchangedReading("AAAU1", "5", std::nullopt), exchangedReading("AAAU1"),
        exchangedReading("BBBU2"), exchangedReading("CCCU3", "-17.4", "-18"),
        exchangedReading("CCCU3", "-17.5", "-18") };
    int switches = 0;
    const std::vector<char> bytes = written(readings, switches);
    // The first container is no change; only A to B and B to C count.
    EXPECT_EQ(switches, 2);

    // Without a sheet name the facts cover the whole workbook, and the sheets are listed in
    // `other` next to the facts that are not cells.
    const SheetFacts all = SheetFacts::of(bytes);
    std::vector<std::string> sheets;
    for (const std::string& line : all.other)
        if (line.rfind("sheet ", 0) == 0)
            sheets.push_back(line);
    // The comparison is of the whole list, so the order of the three sheets is fixed as well as
    // their names.
    EXPECT_EQ(sheets,
        (std::vector<std::string> {
            "sheet Temp Report gridlines=1", "sheet UserData gridlines=1", "sheet VoyageData gridlines=1" }));

    const SheetFacts report = SheetFacts::of(bytes, tempReportSheet);
    EXPECT_EQ(report.cell("A1"), "str:'Report date' color=FFFFFF fill=solid:3366FF h=center");
    EXPECT_EQ(report.cell("X1"), "str:'Modified Date' color=FFFFFF fill=solid:3366FF h=center");
    EXPECT_EQ(report.cell("T1"), "str:'Remark' color=FFFFFF fill=solid:3366FF h=center");
    EXPECT_EQ(report.cell("U1"), "str:'Error code' color=FFFFFF fill=solid:3366FF h=center");
    EXPECT_EQ(report.cell("A2"), "str:'2024-03-05 9:5' fill=solid:CCFFCC");
    // One fill for each data row, from sheet row 2 on. With the count starting at 0, A has the
    // first fill, B (count 1) the second, and C (count 2) the first again.
    const char* fills[] = { "CCFFCC", "CCFFCC", "FEFE99", "CCFFCC", "CCFFCC" };
    for (int row = 2; row <= 6; ++row) {
        const std::string n = std::to_string(row);
        const std::string fill = std::string("fill=solid:") + fills[row - 2];
        EXPECT_TRUE(report.cellHas("A" + n, fill)) << row;
        EXPECT_TRUE(report.cellHas("U" + n, fill)) << row;
        // "empty" means that the cell is there with no text, unlike "<no cell>". These cells must
        // be written even without a value, because the reader refuses a row it reads when one of
        // its cells is absent.
        for (const char* column : { "V", "W", "X" })
            EXPECT_EQ(report.cell(column + n), "empty") << column << row << ": exists, without fill";
    }
    EXPECT_EQ(report.cell("H2"), "str:'5' color=F30104 fill=solid:CCFFCC");
    EXPECT_EQ(report.cell("I2"), "empty fill=solid:CCFFCC") << "an absent DAT is an empty text cell";
    EXPECT_EQ(report.cell("H3"), "str:'-18.0' fill=solid:CCFFCC");
    // Row 5 is the reading of -17.4 against -18, 0.6 apart. Row 6 is the one of -17.5, exactly 0.5
    // apart, and must have no font colour of its own, hence the search for "color=" without a
    // value.
    EXPECT_TRUE(report.cellHas("H5", "color=F30104"));
    EXPECT_FALSE(report.cellHas("H6", "color="));
    for (const char* column : { "A", "H", "X" })
        EXPECT_TRUE(std::any_of(report.other.begin(), report.other.end(),
            [&](const std::string& line) { return line.rfind(std::string("width ") + column + " ", 0) == 0; }))
            << column << " is fitted";

    const SheetFacts users = SheetFacts::of(bytes, userDataSheet);
    // The facts show a line break in a cell as a backslash and an n, so the expected text holds
    // those two characters.
    EXPECT_EQ(users.cell("F1"), "str:'Registration\\nDate' wrap");
    EXPECT_EQ(users.cell("C2"), "str:'Second Officer'");
    const SheetFacts voyage = SheetFacts::of(bytes, voyageDataSheet);
    EXPECT_EQ(voyage.cell("A2"), "str:'V-101'");
    // The voyage made in written() has only a number and a vessel name; its other fields still get
    // a cell.
    EXPECT_EQ(voyage.cell("C2"), "empty");
    EXPECT_EQ(voyage.cell("F1"), "str:'IMO No.'");
}

TEST(ReadingsExchangeWorkbookTest, aSecondExportGoesOnFromTheColourWhereTheFirstStopped)
{
    int switches = 0;
    written({ exchangedReading("AAAU1"), exchangedReading("BBBU2") }, switches);
    ASSERT_EQ(switches, 1);
    const SheetFacts second
        = SheetFacts::of(written({ exchangedReading("CCCU3"), exchangedReading("DDDU4") }, switches), tempReportSheet);
    // The count is 1 on entry, so the first row starts with the second fill even though it is the
    // first container of this export. The change to DDDU4 makes it 2 and brings back the first
    // fill.
    EXPECT_TRUE(second.cellHas("A2", "fill=solid:FEFE99"));
    EXPECT_TRUE(second.cellHas("A3", "fill=solid:CCFFCC"));
}

TEST(ReadingsExchangeWorkbookTest, withoutUserOrVoyageTheirSheetsHoldOnlyHeaders)
{
    int switches = 0;
    const std::vector<char> bytes = writeWorkbook({ exchangedReading("AAAU1") }, std::nullopt, {}, switches);
    const ImportedReadings back = readWorkbook(asString(bytes));
    EXPECT_EQ(back.rows.size(), 1u);
    EXPECT_FALSE(back.sender);
    const SheetFacts users = SheetFacts::of(bytes, userDataSheet);
    EXPECT_EQ(users.cell("A1"), "str:'UserId'");
    // No row is written at all for a missing user, not even one of empty cells, and so the reader
    // finds no sender.
    EXPECT_EQ(users.cell("A2"), "<no cell>");
}

// A "Temp Report" sheet of `width` columns: headers, then one data row of `cells` (column A first);
// `edit` may change the sheet further.
std::string sheetWith(std::vector<std::string> cells, std::uint32_t width = 24,
    const std::string& name = tempReportSheet, const std::function<void(Worksheet&)>& edit = {})
{
    // The sheet "Notes" comes first, so the reader has to find its sheet by name and cannot take
    // the one at the front.
    WorkbookWriter book;
    book.sheet("Notes").setText("A1", "ignored");
    Worksheet& sheet = book.sheet(name);
    // Cuts the row or pads it with empty texts to the width asked for. The padded cells are still
    // written, so they count as present for the reader.
    cells.resize(width);
    for (std::uint32_t column = 0; column < width; ++column) {
        sheet.setText(CellAddress(0, column), columnLetters(column));
        sheet.setText(CellAddress(1, column), cells[column]);
    }
    // Runs after both rows are in place and before the save, so an edit can add rows from sheet
    // row 3 on.
    if (edit)
        edit(sheet);
    const std::vector<char> bytes = book.saveToBytes();
    return asString(bytes);
}

// The other 22 cells are empty texts, not absent ones, so the row is accepted and a test can set
// just the cell it is about.
std::vector<std::string> rowOf(const std::string& stamp, const std::string& container)
{
    std::vector<std::string> cells(24);
    cells[0] = stamp;
    cells[1] = container;
    return cells;
}

TEST(ReadingsExchangeWorkbookTest, readerCleansCellsByColumn)
{
    struct Case {
        const char* name;
        std::size_t column;
        const char* cell;
        // A pointer to the member lets one loop check a different field in each case.
        std::optional<std::string> TempDataModel::*key;
        const char* expected;
    };
    const Case cases[] = {
        { "container blanks and dashes", 1, "ABCU 123456-7", &TempDataModel::containerNo, "ABCU1234567" },
        { "DAT kept", 8, "-18.5", &TempDataModel::DAT, "-18.5" },
        { "RAT unit dropped", 9, "-17.9 C", &TempDataModel::RAT, "-17.9" },
        { "CO2 set percent dropped", 11, "6 %", &TempDataModel::CO2set, "6" },
        { "CO2 set sign dropped", 11, "-6", &TempDataModel::CO2set, "6" },
        { "set temperature unchanged", 6, "-18.0 C", &TempDataModel::setTemp, "-18.0 C" },
        { "CO2 actual unchanged", 12, "5 %", &TempDataModel::CO2actual, "5 %" },
        { "the text null is empty", 19, "null", &TempDataModel::remark, "" },
        { "blanks only are empty", 20, "   ", &TempDataModel::errorCode, "" },
        { "modified date in X", 23, "06-03-2024", &TempDataModel::modifiedTempReportDate, "06-03-2024" },
    };
    for (const Case& c : cases) {
        std::vector<std::string> cells = rowOf("2024-03-05 9:5", "MSCU1234567");
        cells[c.column] = c.cell;
        const ImportedReadings back = readWorkbook(sheetWith(cells));
        ASSERT_EQ(back.rows.size(), 1u) << c.name;
        EXPECT_EQ(back.rows[0].*c.key, c.expected) << c.name;
    }
}

TEST(ReadingsExchangeWorkbookTest, readerSplitsTheReportStampAtItsFirstAndLastBlank)
{
    struct Case {
        const char* stamp;
        const char* date;
        const char* time;
    };
    // The date is the text before the first blank and the time is the text after the last one, so
    // two blanks in a row do no harm. Without a blank the whole text is given as both. An empty
    // stamp does not drop the row, since the container decides that.
    const Case cases[] = {
        { "2024-03-05 9:5", "2024-03-05", "9:5" },
        { "2024-03-05", "2024-03-05", "2024-03-05" },
        { "2024-03-05  9:5", "2024-03-05", "9:5" },
        { "2024-03-05 ", "2024-03-05", "" },
        { " ", "", "" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        const ImportedReadings back = readWorkbook(sheetWith(rowOf(c.stamp, "MSCU1")));
        ASSERT_EQ(back.rows.size(), 1u) << c.stamp;
        EXPECT_EQ(back.rows[0].reportDate, c.date) << "'" << c.stamp << "'";
        EXPECT_EQ(back.rows[0].reportTime, c.time) << "'" << c.stamp << "'";
    }
}

TEST(ReadingsExchangeWorkbookTest, readerTakesRowsBySheetNameWidthAndContainer)
{
    std::vector<std::string> wide = rowOf("2024-03-05 9:5", "MSCU1");
    wide[21] = "Name";
    wide[22] = "mail@x";
    wide[23] = "06-03-2024";
    // Columns 24 to 29 get a text that would be noticed if it were read. sheetWith takes its own
    // copy, so the same row can be cut to several widths below.
    wide.resize(30, "beyond");

    // 30 columns: the first 24 are read.
    ImportedReadings back = readWorkbook(sheetWith(wide, 30));
    ASSERT_EQ(back.rows.size(), 1u);
    EXPECT_EQ(back.rows[0].modifiedTempReportDate, "06-03-2024");

    // 21 columns: user name, e-mail and modified date stay absent.
    back = readWorkbook(sheetWith(wide, 21));
    ASSERT_EQ(back.rows.size(), 1u);
    EXPECT_FALSE(back.rows[0].userName);
    EXPECT_FALSE(back.rows[0].userEmail);
    EXPECT_FALSE(back.rows[0].modifiedTempReportDate);
    // 22 columns end at V, the user name, so just that one of the three is read.
    back = readWorkbook(sheetWith(wide, 22));
    EXPECT_EQ(back.rows[0].userName, "Name");
    EXPECT_FALSE(back.rows[0].userEmail);

    // The sheet name is matched exactly.
    EXPECT_TRUE(readWorkbook(sheetWith(wide, 24, "temp report")).rows.empty());
    EXPECT_TRUE(readWorkbook(sheetWith(wide, 24, "Sheet1")).rows.empty());

    // A container of blanks only drops the row; a row without a B cell is skipped unread.
    EXPECT_TRUE(readWorkbook(sheetWith(rowOf("2024-03-05 9:5", "   "))).rows.empty());
    back = readWorkbook(sheetWith(wide, 24, tempReportSheet, [](Worksheet& sheet) {
        sheet.setText("A3", "2024-03-06 9:5"); // B3 and the rest absent
        sheet.setText("A4", "2024-03-07 9:5");
        // Row 4 needs a cell in each of its 24 columns, otherwise the whole file would be refused.
        for (std::uint32_t column = 1; column < 24; ++column)
            sheet.setText(CellAddress(3, column), column == 1 ? "TGHU-2" : "");
    }));
    ASSERT_EQ(back.rows.size(), 2u);
    EXPECT_EQ(back.rows[1].containerNo, "TGHU2");
    // The date is that of row 4, which shows that row 3 was passed over and that reading went on
    // after it.
    EXPECT_EQ(back.rows[1].reportDate, "2024-03-07");
}

TEST(ReadingsExchangeWorkbookTest, readerRefusesAbsentCellsAndFilesThatAreNoWorkbook)
{
    // A read row lacking one of its cells (as a writer that drops empty texts leaves V to X).
    const std::string withoutX = sheetWith(rowOf("2024-03-05 9:5", "MSCU1"), 24, tempReportSheet, [](Worksheet& sheet) {
        // With a container in B3 the row is read, so its missing cells count. C3 is the first of
        // them and is the one the message names.
        sheet.setText("A3", "2024-03-05 9:5");
        sheet.setText("B3", "MSCU2");
    });
    try {
        readWorkbook(withoutX);
        ADD_FAILURE() << "read";
    } catch (const InvalidExchangeFile& e) {
        EXPECT_STREQ(
            e.what(), "Please select valid file\nDamaged Excel file: the sheet \"Temp Report\" has no cell C3");
    }

    WorkbookWriter book;
    Worksheet& users = book.sheet(userDataSheet);
    for (std::uint32_t column = 0; column < 6; ++column)
        users.setText(CellAddress(0, column), userDataHeaders()[column]);
    // The header row makes the sheet six columns wide, and the user row has an id but no cells B2
    // to F2, which refuses the file just as a gap in the readings does.
    users.setText("A2", "u-1");
    const std::vector<char> sparseUser = book.saveToBytes();
    EXPECT_THROW(readWorkbook(asString(sparseUser)), InvalidExchangeFile);

    EXPECT_THROW(readWorkbook("not a workbook"), InvalidExchangeFile);
    EXPECT_THROW(readWorkbook(""), InvalidExchangeFile);
    try {
        // The text begins with the two letters that open a zip archive, the container of an .xlsx
        // file, but nothing usable follows.
        readWorkbook("PK junk");
        FAIL();
    } catch (const InvalidExchangeFile& e) {
        EXPECT_STREQ(e.what(), "Please select valid file\nExcel format unsupported. Only .xlsx files are supported");
    }
}

TEST(ReadingsExchangeWorkbookTest, theLastQualifyingUserRowIsTheSender)
{
    WorkbookWriter book;
    Worksheet& users = book.sheet(userDataSheet);
    // Two rows have an id, and the later one replaces the earlier. The workbook has no "Temp
    // Report" sheet, which gives no rows and is not an error.
    const char* rows[][6]
        = { { "UserId", "Email", "Name", "Company", "Designation", "Reg" }, { "u-1", "one@x", "One", "", "", "" },
              { "", "skipped@x", "Skipped", "", "", "" }, { "u-2", "two@x", "Two", "", "", "" } };
    for (std::uint32_t r = 0; r < 4; ++r)
        for (std::uint32_t column = 0; column < 6; ++column)
            users.setText(CellAddress(r, column), rows[r][column]);
    const std::vector<char> bytes = book.saveToBytes();
    const ImportedReadings back = readWorkbook(asString(bytes));
    ASSERT_TRUE(back.sender);
    EXPECT_EQ(back.sender->userId, "u-2");
    EXPECT_EQ(back.sender->name, "Two");
    EXPECT_TRUE(back.rows.empty());
}

TEST(ReadingsExchangeWorkbookTest, theRowsGivenInPiecesMakeTheWorkbookOfTheRowsGivenAtOnce)
{
    const std::vector<TempDataModel> rows { exchangedReading("AAAU1", "5", std::nullopt), exchangedReading("AAAU1"),
        exchangedReading("BBBU2"), exchangedReading("CCCU3", "-17.4", "-18"), exchangedReading("CCCU3"),
        exchangedReading("DDDU4") };
    int atOnceSwitches = 0;
    const SheetFacts atOnce = SheetFacts::of(writeWorkbook(rows, exchangeSender(), {}, atOnceSwitches));
    // Pieces that split a container's rows between them, one row each, one piece of all.
    const std::vector<std::vector<std::size_t>> splits { { 1, 5 }, { 1, 1, 1, 1, 1, 1 }, { 3, 3 }, { 6 } };
    // In the split 1 and 5 the second piece starts with AAAU1 again. The writer must remember the
    // last container across pieces, or that start would count as a change and give 4 instead of 3.
    for (const std::vector<std::size_t>& sizes : splits) {
        std::size_t next = 0;
        std::size_t piece = 0;
        int switches = 0;
        // The writer calls this source again and again until it returns an empty vector, which
        // marks the end. After the last size in the list, `given` therefore stays empty.
        const std::vector<char> bytes = writeWorkbook(
            [&]() {
                std::vector<TempDataModel> given;
                if (piece < sizes.size()) {
                    given.assign(
                        rows.begin() + std::ptrdiff_t(next), rows.begin() + std::ptrdiff_t(next + sizes[piece]));
                    next += sizes[piece++];
                }
                return given;
            },
            exchangeSender(), {}, switches);
        EXPECT_EQ(switches, atOnceSwitches) << sizes.size() << " pieces";
        const SheetFacts facts = SheetFacts::of(bytes);
        EXPECT_EQ(facts.cells, atOnce.cells) << sizes.size() << " pieces";
        EXPECT_EQ(facts.other, atOnce.other) << sizes.size() << " pieces";
    }
}

TEST(ReadingsExchangeWorkbookTest, aFailingSourceFailsTheWriteAndKeepsTheSwitchCount)
{
    int switches = 3;
    int calls = 0;
    // The return type has to be spelled out, because it cannot be deduced from a braced list.
    const ReadingPieces failing = [&calls]() -> std::vector<TempDataModel> {
        if (++calls == 2)
            throw std::runtime_error("the store went away");
        return { exchangedReading("AAAU1"), exchangedReading("BBBU2") };
    };
    EXPECT_THROW(writeWorkbook(failing, std::nullopt, {}, switches), std::runtime_error);
    // The first piece already holds a change from AAAU1 to BBBU2, so a count raised during the
    // write would be 4 by now. The caller's variable may change only when the write succeeds.
    EXPECT_EQ(switches, 3);
}

} // namespace
} // namespace readings_exchange
