/*
 * Checks how rows of workbooks and CSV texts become records in three imports: the container list,
 * the reefer manifest and the spares inventory. Sheets are laid out as JSON, where the place of a
 * value in its row decides its column, and are read back through WorkbookReader; the row readers
 * then work on the last sheet. CSV texts are parsed whole or read line by line. The tests fix
 * which rows are dropped, how cell texts are filtered, and that the import help names the columns
 * the readers use.
 */
#include "logic/alarms_spares/spares_inventory_rows.h"
#include "logic/stowage/container_list_import.h"
#include "logic/stowage/container_list_rows.h"
#include "logic/stowage/import_help_texts.h"
#include "logic/stowage/import_sheet_text.h"
#include "logic/stowage/reefer_manifest_rows.h"
#include "models/data_info.h"
#include "platform/workbooks/workbook_error.h"
#include "support/openpyxl_workbook.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

using nlohmann::json;

namespace {

const json listHeader
    = json::array({ "No", "Cargo", "POL", "POD", "Container", "Weight", "Type", "Temp", "Position", "Class" });

// A container-list row: cargo, number, set temperature, position and class; the rest fixed.
json listRow(const json& number, const json& temp, const json& position, const json& classun = nullptr)
{
    // Number, temperature and position are JSON values, so a case can choose between a text cell,
    // a number cell and none. The choice matters: "10082" and 10082 are treated differently.
    return json::array({ 1, "Bananas", "NLRTM", "SGSIN", number, "21.5", "45R1", temp, position, classun });
}

std::string text(const DataInfo::Text& value)
{
    // Keeps an absent value apart from an empty one, a difference several tests rely on.
    return value ? *value : "<absent>";
}

} // namespace

TEST(ContainerListRowsTest, onlyRowsWithAValidPositionOnTheLastSheetBecomeRecords)
{
    // The first sheet also has a valid row, NOTU0000001. It would show up as an extra record if
    // that sheet were read as well.
    const WorkbookReader book = lastSheetOf(json::array({
        { { "name", "Notes" }, { "rows", json::array({ listHeader, listRow("NOTU0000001", "5", "010282") }) } },
        { { "name", "List" },
            { "rows",
                json::array({ listHeader, listRow("ABCU1234565", "-18.0", "013482", "3/1203"),
                    listRow("NUMU0000001", "5", 10082), listRow("TIEU0000006", "+5 C", "010206"),
                    listRow("", "-1.5", "013482"), listRow("LOWU0000032", "5", "013432"),
                    listRow("FIVU0000005", "5", "01348"), json::array(), listRow("TWOU0000002", "2-3", "013482"),
                    listRow("BAYU0000013", "5", 130282), listRow("TXTU0000005", "5", "10082"),
                    listRow("FRAU0000005", "5", 10082.5), listRow("FOUU0000004", "5", 1082),
                    listRow(nullptr, "5", 10082), json::array({ 12 }), listRow("DRYU0000001", nullptr, "013482"),
                    listRow("DGSU0000001", "", "013482", "8/1719"), listRow("NOTU0000002", "n/a", "013482", "-"),
                    listRow("NONU0000001", "5", nullptr) }) } },
    }));
    const ContainerListRows rows = ContainerListRows::read(book.lastSheet());
    EXPECT_EQ(rows.shortRows, 0);
    // Each left-out row counts under its own reason: no position, a five-character text, a fraction or a
    // four-digit number, and tier 32; the empty line and the row holding only its count in column A are
    // no containers.
    EXPECT_EQ(rows.rowsWithoutPosition,
        (ContainerListRows::LeftOut { .noPosition = 1, .notSixDigits = 4, .tierBetweenHoldAndDeck = 1 }));
    // A row without a container number is named from its position, "XXXX" plus "013482". The
    // temperature keeps digits, dots and a leading minus: "+5 C" becomes "5" and "2-3" becomes
    // "23". The class loses its slash, so "3/1203" becomes "31203", while a lone "-" leaves it
    // empty and sets no "IMO". Only a number cell gets its leading zero back; the text "10082" is
    // left out as not six digits.
    struct Expected {
        const char* number;
        const char* temp;
        const char* baroti;
        const char* classun;
        const char* isTemp;
        const char* imo;
    };
    // A spreadsheet reads 010082 as the number 10082: its leading zero is restored.
    // A set temperature makes the kind "0" and none the empty kind; a class and UN number marks "IMO".
    const Expected expected[] = {
        { "ABCU1234565", "-18.0", "013482", "31203", "0", "IMO" },
        { "NUMU0000001", "5", "010082", "", "0", "<absent>" },
        { "TIEU0000006", "5", "010206", "", "0", "<absent>" },
        { "XXXX013482", "-1.5", "013482", "", "0", "<absent>" },
        { "TWOU0000002", "23", "013482", "", "0", "<absent>" },
        { "BAYU0000013", "5", "130282", "", "0", "<absent>" },
        { "XXXX010082", "5", "010082", "", "0", "<absent>" },
        { "DRYU0000001", "", "013482", "", "", "<absent>" },
        { "DGSU0000001", "", "013482", "81719", "", "IMO" },
        { "NOTU0000002", "", "013482", "", "", "<absent>" },
    };
    ASSERT_EQ(rows.records.size(), std::size(expected));
    for (size_t i = 0; i < rows.records.size(); ++i) {
        SCOPED_TRACE(expected[i].number);
        const DataInfo& record = rows.records[i];
        EXPECT_EQ(text(record.containerNumber), expected[i].number);
        EXPECT_EQ(text(record.temp), expected[i].temp);
        EXPECT_EQ(text(record.baroti), expected[i].baroti);
        EXPECT_EQ(text(record.classun), expected[i].classun);
        EXPECT_EQ(text(record.isTemp), expected[i].isTemp);
        EXPECT_EQ(text(record.imo), expected[i].imo);
        EXPECT_EQ(text(record.nameOfCargo), "Bananas");
        EXPECT_EQ(text(record.portOfDestination), "SGSIN");
        EXPECT_EQ(text(record.cargoWeightMt), "21.5");
        EXPECT_EQ(text(record.containerType), "45R1");
        EXPECT_FALSE(record.ventCbm || record.rh || record.c02 || record.o2);
    }
}

TEST(ContainerListRowsTest, theLeftOutMessageGivesEachReasonItsOwnLine)
{
    using LeftOut = ContainerListRows::LeftOut;
    // A reason with a count of zero gets no line, and the lines are joined by a line feed with
    // none at the end. The wording follows the count: "1 row was", "2 rows were".
    const struct {
        LeftOut rows;
        const char* text;
    } cases[] = {
        { { .noPosition = 1 }, "1 row was left out: no stowage position in column I" },
        { { .notSixDigits = 2 }, "2 rows were left out: the stowage position in column I is not six digits" },
        { { .tierBetweenHoldAndDeck = 1 },
            "1 row was left out: the tier in column I (the last two digits) is from 30 to 69, neither in the hold "
            "nor on deck" },
        { { .noPosition = 3, .tierBetweenHoldAndDeck = 2 },
            "3 rows were left out: no stowage position in column I\n2 rows were left out: the tier in column I (the "
            "last two digits) is from 30 to 69, neither in the hold nor on deck" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContainerListImport::rowsLeftOutText(c.rows), c.text);
}

TEST(ContainerListRowsTest, aSheetOfNineColumnsHasOnlyShortRows)
{
    // With column J cut off a row is short and gives no record, even though its number and
    // position are complete. The header is not counted, so the result is 2.
    json narrowHeader = listHeader;
    narrowHeader.erase(narrowHeader.end() - 1);
    json narrowRow = listRow("ABCU1234565", "5", "013482");
    narrowRow.erase(narrowRow.end() - 1);
    const WorkbookReader book = lastSheetOf(
        json::array({ { { "name", "List" }, { "rows", json::array({ narrowHeader, narrowRow, narrowRow }) } } }));
    const ContainerListRows rows = ContainerListRows::read(book.lastSheet());
    EXPECT_TRUE(rows.records.empty());
    EXPECT_EQ(rows.shortRows, 2);
}

TEST(ContainerListRowsTest, theHelpPlacesClassAndUnWhereTheImportReadsIt)
{
    // The help's column lines ("... in Cells J2:J- -") by the column they name.
    std::map<char, std::string> lineOfColumn;
    std::istringstream lines(import_help_texts::containerListFormat().texts.at(1));
    // The column letter is the character right after "Cells ", six places on from where that word
    // was found. Lines without it are skipped.
    for (std::string line; std::getline(lines, line);)
        if (const auto at = line.find("Cells "); at != std::string::npos)
            lineOfColumn[line.at(at + 6)] = line;
    ASSERT_FALSE(lineOfColumn.empty());
    // The map is ordered by letter, so its last entry is the rightmost column the help names.
    EXPECT_EQ(lineOfColumn.rbegin()->first, 'J') << "the import reads nothing after column J";
    char classColumn = 0;
    for (const auto& [column, line] : lineOfColumn)
        if (line.starts_with("Class & UN"))
            classColumn = column;
    ASSERT_NE(classColumn, 0);

    json row = listRow("ABCU1234565", "5", "013482");
    // Puts the class where the help says it goes: 'J' - 'A' is index 9. Had the help named another
    // column, the value would overwrite that cell and classun would not come out as "31203".
    row[std::size_t(classColumn - 'A')] = "3/1203";
    const WorkbookReader book = lastSheetOf(json::array({ { { "name", "List" }, { "rows", { listHeader, row } } } }));
    const ContainerListRows rows = ContainerListRows::read(book.lastSheet());
    ASSERT_EQ(rows.records.size(), 1u);
    EXPECT_EQ(text(rows.records[0].classun), "31203");
}

TEST(ContainerListRowsTest, anEmptyStyledCellAtTheSheetsLastCellIsNoRowLeftOut)
{
    // XFD1048576 is the last cell an xlsx sheet can have. A styled cell without a value there must
    // not stretch the sheet to a million rows: rowCount stays 2, the header and one container.
    const WorkbookReader book = lastSheetOf(
        json::array({ { { "name", "List" }, { "rows", { listHeader, listRow("ABCU1234565", "5", "013482") } },
            { "styledEmpty", json::array({ "XFD1048576" }) } } }));
    EXPECT_EQ(book.lastSheet().rowCount(), 2u);
    const ContainerListRows rows = ContainerListRows::read(book.lastSheet());
    EXPECT_EQ(rows.records.size(), 1u);
    EXPECT_EQ(rows.rowsWithoutPosition.total(), 0);
    EXPECT_EQ(rows.shortRows, 0);
}

TEST(ReeferManifestRowsTest, workbookAndCsvNormaliseTheSameColumns)
{
    const json header = json::array({ "No", "Cargo", "POL", "POD", "Set", "Vent", "Rh", "CO2", "O2", "CA", "More" });
    // The manifest is the last of three sheets, and the row in the first one must not be read. Of
    // the manifest's five data rows two give no record: one has no number cell, and " - " is empty
    // once blanks and hyphens are removed.
    const std::string bytes = openpyxlWorkbook(json::array({
        { { "name", "Old" }, { "rows", json::array({ header, json::array({ "OLDU0000001" }) }) } },
        { { "name", "Older" }, { "rows", json::array({ header }) } },
        { { "name", "Manifest" },
            { "rows",
                json::array({ header,
                    json::array({ "MSKU 123-456 7", "Grapes", "CLSAI", "NLRTM", "-18.0", "Closed", "85 %", nullptr,
                        "2.5", "Yes", "ignored" }),
                    json::array({ nullptr, "No number" }),
                    json::array({ "ABCU1234565", "Fish", nullptr, nullptr, "-18,5" }),
                    json::array({ " - ", "Blank number" }),
                    json::array({ "DEFU7654321", nullptr, nullptr, nullptr, 5 }) }) } },
    }));
    const WorkbookReader book = WorkbookReader::fromBytes(bytes);
    const auto records = [](const std::vector<ReeferManifestRow>& rows) {
        std::vector<DataInfo> out;
        for (const ReeferManifestRow& row : rows)
            out.push_back(row.toDataInfo());
        return out;
    };
    const std::vector<DataInfo> fromSheet = records(ReeferManifestRows::fromSheet(book.lastSheet()));
    const std::vector<DataInfo> fromSheetRowByRow = records(ReeferManifestRows::fromWorkbookBytes(bytes));

    // The same rows as in the workbook. The value -18,5 is quoted, as its comma would otherwise
    // end the field.
    const std::string csv = "No,Cargo,POL,POD,Set,Vent,Rh,CO2,O2,CA,More\r\n"
                            "MSKU 123-456 7,Grapes,CLSAI,NLRTM,-18.0,Closed,85 %,,2.5,Yes,ignored\r\n"
                            ",No number\r\n"
                            "ABCU1234565,Fish,,,\"-18,5\"\r\n"
                            " - ,Blank number\r\n"
                            "DEFU7654321,,,,5.50\r\n";
    const std::vector<DataInfo> fromCsv = records(ReeferManifestRows::fromCsv(CsvReader::parse(csv)));
    // Starts as true so that the false checked below must have been set by the call.
    bool noLines = true;
    const std::vector<DataInfo> fromCsvBytes = records(ReeferManifestRows::fromCsvBytes(csv, noLines));
    EXPECT_FALSE(noLines);

    // The two workbook readings and the two CSV readings must agree on the fields checked in this
    // loop; where the formats differ, the checks come after it.
    for (const auto& [source, rows] :
        { std::pair { "workbook", fromSheet }, std::pair { "workbook row by row", fromSheetRowByRow },
            std::pair { "csv", fromCsv }, std::pair { "csv line by line", fromCsvBytes } }) {
        SCOPED_TRACE(source);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(text(rows[0].containerNumber), "MSKU1234567");
        EXPECT_EQ(text(rows[0].temp), "-18.0");
        // "85 %" is cut down to its number, while the temperature keeps its text: "-18,5" still
        // has its comma.
        EXPECT_EQ(text(rows[0].rh), "85");
        EXPECT_EQ(text(rows[0].o2), "2.5");
        EXPECT_EQ(text(rows[0].CA), "Yes");
        EXPECT_EQ(text(rows[1].temp), "-18,5");
        EXPECT_EQ(text(rows[2].containerNumber), "DEFU7654321");
        EXPECT_FALSE(rows[1].isTemp || rows[1].baroti || rows[1].cargoWeightMt);
    }
    // An empty CO2 is absent in a workbook (no cell) and empty in a CSV line; both store "".
    EXPECT_EQ(text(fromSheet[0].c02), "<absent>");
    EXPECT_EQ(text(fromSheetRowByRow[0].c02), "<absent>");
    EXPECT_EQ(text(fromSheetRowByRow[2].temp), "5");
    EXPECT_EQ(text(fromCsv[0].c02), "");
    EXPECT_EQ(text(fromCsvBytes[0].c02), "");
    // CSV fields stay as written; a number cell reads as its shortest text.
    EXPECT_EQ(text(fromCsv[2].temp), "5.50");
    EXPECT_EQ(text(fromSheet[2].temp), "5");
}

// A header alone and an empty text both give no rows, but only the empty text sets noLines. The
// last case passes the length 13 because its text holds a null byte: built from the pointer alone,
// the string would end after "AB" and the refused field would never be reached.
TEST(ReeferManifestRowsTest, aLineFeedOnlyCsvReadsLineByLineAndAHeaderAloneGivesNoRow)
{
    EXPECT_EQ(
        ReeferManifestRows::fromCsv(CsvReader::parse("No,Cargo\nABCU1234565,Fish\nDEFU7654321,Meat\n")).size(), 2u);
    EXPECT_TRUE(ReeferManifestRows::fromCsv(CsvReader::parse("No,Cargo\r\n")).empty());
    bool noLines = false;
    EXPECT_TRUE(ReeferManifestRows::fromCsvBytes("No,Cargo\r\n", noLines).empty());
    EXPECT_FALSE(noLines);
    EXPECT_TRUE(ReeferManifestRows::fromCsvBytes("", noLines).empty());
    EXPECT_TRUE(noLines);
    // A refused field is told as the whole-file reader tells it.
    EXPECT_THROW(ReeferManifestRows::fromCsvBytes(std::string("No\r\nAB\0CU,x\r\n", 13), noLines), WorkbookError);
}

TEST(SparesInventoryRowsTest, workbookLinesFillQuantitiesAndTotalsByTheirCells)
{
    const json header = json::array({ "Maker", "Part", "Last", "Previous", "Target", "Actual", "Price", "Total" });
    const WorkbookReader book = lastSheetOf(json::array({ { { "name", "Stock" },
        { "rows",
            json::array({ header, json::array({ "Carrier", "Fan" }),
                json::array({ "Carrier", "Fan", nullptr, nullptr, " ", " " }),
                json::array({ "Daikin", "Valve", "P-1", "P-0", 4, 2, 12.5, " " }),
                json::array({ "Daikin", "Valve", "P-1", "P-0", 4, 2, 12.5 }),
                json::array({ "Daikin", "Sensor", nullptr, nullptr, 4, 1, nullptr, "x" }),
                json::array({ nullptr, "No maker" }) }) } } }));
    const std::vector<InventoryPartExcelDataModel> lines = SparesInventoryRows::fromSheet(book.lastSheet());
    struct Expected {
        const char* target;
        const char* actual;
        const char* total;
    };
    // The total is the target count times the price, 4 * 12.5 = "50.00", and does not use the
    // actual count of 2. It is worked out only when the row has a cell in H, even a blank one, and
    // a price. Blank quantity cells read as "0", while a row that ends before them leaves them
    // absent. The row without a maker gives no line, so six rows make five.
    const Expected expected[] = {
        { "<absent>", "<absent>", "" }, // the row ends at B
        { "0", "0", "" }, // empty cells in E and F
        { "4", "2", "50.00" }, // a cell in H
        { "4", "2", "" }, // no cell in H
        { "4", "1", "" }, // no price
    };
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text(lines[i].targetQty), expected[i].target);
        EXPECT_EQ(text(lines[i].actualQty), expected[i].actual);
        EXPECT_EQ(text(lines[i].totalPrice), expected[i].total);
        EXPECT_FALSE(lines[i].remark);
    }
    EXPECT_EQ(text(lines[2].pricePerPiece), "12.5");
}

TEST(SparesInventoryRowsTest, csvLinesKeepTheirTextsAndSkipNullMakers)
{
    // Both "null" and "nullable" as makers drop the line, while an empty maker is kept, unlike the
    // missing maker cell of a workbook. The last two lines differ in one comma: with it there is
    // an empty field for the total, which is filled with 4 * 12.50, and without it the total stays
    // empty.
    const std::vector<InventoryPartExcelDataModel> lines
        = SparesInventoryRows::fromCsv(CsvReader::parse("Maker,Part,Last,Previous,Target,Actual,Price,Total\r\n"
                                                        "null,Skipped\r\n"
                                                        "nullable,Skipped too\r\n"
                                                        ",Gasket,G-1,,,,,\r\n"
                                                        "Carrier,Fan,F-1,F-0,4,2,12.50,\r\n"
                                                        "Carrier,Fan,F-1,F-0,4,2,12.50\r\n"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(text(lines[0].manufacturer), "");
    EXPECT_EQ(text(lines[0].targetQty), "");
    EXPECT_EQ(text(lines[1].pricePerPiece), "12.50");
    EXPECT_EQ(text(lines[1].totalPrice), "50.00");
    EXPECT_EQ(text(lines[2].totalPrice), "");
}

// A double ends near 1.8e308: 1e400 is refused by itself, while 1e200 fits but 1e200 * 1e200 =
// 1e400 does not. The refused lines end with a comma, which gives them a field for the total, so
// the multiplication is needed.
TEST(SparesInventoryRowsTest, aQuantityOrPriceThatCannotBeMultipliedRefusesTheFile)
{
    // Numbers beyond a double would be stored as "Infinity".
    const std::pair<const char*, const char*> cases[] = {
        { "Carrier,Fan,,,four,2,12.5,", "A quantity is not a number: four" },
        { "Carrier,Fan,,,1e400,2,12.5,", "A quantity is too large: 1e400" },
        { "Carrier,Fan,,,4,2,-1e400,", "A price is too large: -1e400" },
        { "Carrier,Fan,,,1e200,2,1e200,", "The total price of 1e200 pieces at 1e200 is too large" },
    };
    for (const auto& [line, message] : cases) {
        try {
            // The first line is taken as the header whatever it holds, so a lone "h" will do.
            SparesInventoryRows::fromCsv(CsvReader::parse(std::string("h\r\n") + line + "\r\n"));
            ADD_FAILURE() << line << " was read";
        } catch (const SparesInventoryRows::NotANumber& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
    // Without a price nothing is multiplied: the letters are kept.
    EXPECT_EQ(
        SparesInventoryRows::fromCsv(CsvReader::parse("h\r\nCarrier,Fan,,,four,2,,\r\n")).front().targetQty, "four");
}

TEST(SparesInventoryRowsTest, theHelpSaysWhichColumnUsedPartsCountDown)
{
    // The help's column lines, A onwards; used parts are counted down in the line's target count, the
    // live count on board that the repair form and the spares exchange lower.
    std::vector<std::string> columnLines;
    std::istringstream lines(import_help_texts::inventoryExcelFormat().texts.at(1));
    for (std::string line; std::getline(lines, line);)
        columnLines.push_back(line);
    const auto reduced = std::find_if(columnLines.begin(), columnLines.end(),
        [](const std::string& line) { return line.find("reduced automatically") != std::string::npos; });
    ASSERT_NE(reduced, columnLines.end());
    // The help lines stand in column order, so the index of the line found is also the index of
    // its column.
    const std::size_t column = std::size_t(reduced - columnLines.begin());

    // The same values as the sheet row below, as texts. Target and actual differ, 5 and 6, so a
    // help text that named the actual count would give "6" and fail against targetQty.
    const std::vector<std::string> cells { "Carrier", "Fan", "F-1", "F-0", "5", "6", "12.5" };
    ASSERT_LT(column, cells.size());
    const WorkbookReader book = lastSheetOf(json::array({ { { "name", "Stock" },
        { "rows",
            json::array({ json::array({ "Maker", "Part" }),
                json::array({ "Carrier", "Fan", "F-1", "F-0", 5, 6, 12.5 }) }) } } }));
    const std::vector<InventoryPartExcelDataModel> stock = SparesInventoryRows::fromSheet(book.lastSheet());
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(stock[0].targetQty, cells[column]) << *reduced;
}

TEST(ImportSheetTextTest, filtersKeepWhatEachColumnNeeds)
{
    struct Case {
        const char* input;
        const char* digits;
        const char* signedDigits;
    };
    // Both filters drop everything but digits and dots. The signed one also keeps a minus, but
    // only in front of a number: "2-3" gives "23" and a lone "-" gives nothing.
    const Case cases[] = {
        { "-18.0", "18.0", "-18.0" },
        { "-18.0 C", "18.0", "-18.0" },
        { "+5", "5", "5" },
        { "2-3", "23", "23" },
        { "-", "", "" },
        { "", "", "" },
        { "3/1203", "31203", "31203" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(ImportSheetText::digitsAndDots(c.input), c.digits);
        EXPECT_EQ(ImportSheetText::signedDigitsAndDots(c.input), c.signedDigits);
    }
    // The type is the text after the last dot, in lower case; a name without a dot has none, even
    // if it reads "xlsx".
    EXPECT_EQ(ImportSheetText::fileType("Manifest.XLSM"), "xlsm");
    EXPECT_EQ(ImportSheetText::fileType("manifest.csv.txt"), "txt");
    EXPECT_EQ(ImportSheetText::fileType("xlsx"), "");
}
