// The exchange workbook as another installation and another reader see it, fixed in
// tests/data/readings_exchange/: the facts openpyxl reads from a small export (every cell, its value,
// kind, font, fill and alignment, the fitted widths) as the in-memory writer made them before the rows
// were streamed, and the rows our reader gives back. A change of the writer that moves one cell, style or
// width shows here. One fact differs from that writer's: the rows are inline texts now, and openpyxl
// undoes the escape of a literal "_x0041_" (U5) in shared texts only; our reader reads it back alike.
#include "logic/reports/readings_exchange_workbook.h"
#include "models/voyage_model.h"
#include "platform/workbooks/workbook_writer.h"
#include "support/exchange_sender.h"
#include "support/python_runner.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

#include <QFile>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace readings_exchange {
namespace exchange_form {
namespace {

TempDataModel reading(const char* container, const char* date, std::optional<std::string> time)
{
    TempDataModel r;
    r.containerNo = container;
    r.reportDate = date;
    r.reportTime = std::move(time);
    r.stowagePosition = "010482";
    r.POL = "NLRTM";
    r.POD = "SGSIN";
    r.commodity = "Bananas";
    r.setTemp = "-18.0 C";
    r.loadingTemp = "-17.5";
    r.DAT = "-18";
    r.RAT = "-17.9 C";
    r.CO2set = "6 %";
    r.AmbientTemp = "28.00";
    r.SeaWaterTemp = "26.00";
    r.userName = "First Officer";
    r.userEmail = "first@ship.example";
    r.modifiedTempReportDate = "05-03-2024";
    return r;
}

// Readings that touch every rule of the sheet: fills switching per container, the red loading
// temperature (above and at half a degree), absent values, a line break, leading and trailing blanks,
// a text that looks like an escape, characters beyond ASCII.
std::vector<TempDataModel> fixture()
{
    std::vector<TempDataModel> rows { reading("MSCU1000001", "2024-03-05", "9:5"),
        reading("MSCU1000001", "2024-03-04", "9:5"), reading("TGHU2000002", "2024-03-05", std::nullopt),
        reading("CAIU3000003", "2024-03-05", "14:30"), reading("CAIU3000003", "2024-03-05", "8:0"),
        reading("SEGU4000004", "2024-03-05", "9:5") };
    rows[0].loadingTemp = "-17.4";
    rows[1].remark = "Door seal\nchecked";
    rows[2].DAT.reset();
    rows[2].loadingTemp = "5";
    rows[2].userName.reset();
    rows[3].commodity = "  Äpfel «frais»  ";
    rows[3].errorCode = "_x0041_";
    rows[4].loadingTemp = "-";
    rows[5].O2set = "2";
    rows[5].CA = "Yes";
    rows[5].CT = "No";
    return rows;
}

VoyageModel voyage()
{
    VoyageModel v;
    v.voyageNo = "V-101";
    v.myFrom = "Rotterdam";
    v.myTo = "Singapore";
    v.vesselName = "NORTHERN STAR";
    v.IMONo = "9999999";
    return v;
}

std::string described(const std::vector<char>& bytes)
{
    TempFolder folder;
    const QString path = folder.path() + "/book.xlsx";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    file.close();
    return runPythonScript("xlsx_describe.py", { path.toStdString() });
}

std::string fileText(const std::string& relative)
{
    QFile file(testSourcePath(QString::fromStdString("tests/data/readings_exchange/" + relative)));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "no fixture " << relative;
    return file.readAll().toStdString();
}

// The read rows as JSON lines, the sender last.
std::string readBack(const std::vector<char>& bytes)
{
    const ImportedReadings back = readWorkbook(std::string(bytes.begin(), bytes.end()));
    std::string lines;
    for (std::size_t i = 0; i < back.rows.size(); ++i)
        lines += back.rows[i].toJson().dump() + "\n";
    lines += back.sender ? back.sender->toJson().dump() + "\n" : "no sender\n";
    return lines;
}

void expectAsFixture(const std::string& actual, const std::string& fixtureName)
{
    EXPECT_EQ(actual, fileText(fixtureName)) << fixtureName;
}

TEST(ReadingsExchangeWorkbookFormTest, anExportReadsAsTheInMemoryWriterWroteIt)
{
    int switches = 1;
    const std::vector<char> bytes = writeWorkbook(fixture(), exchangeSender(), { voyage() }, switches);
    EXPECT_EQ(switches, 4) << "three changes of container after the one before";
    expectAsFixture(described(bytes), "export_facts.txt");
    expectAsFixture(readBack(bytes), "export_read_back.txt");
}

// A workbook of the named sheets, each a list of rows of cells; a cell of std::nullopt is left out, so
// a row is as long as its last given cell.
using SheetRows = std::vector<std::vector<std::optional<std::string>>>;
std::string workbookOf(const std::vector<std::pair<std::string, SheetRows>>& sheets)
{
    WorkbookWriter book;
    for (const auto& [name, rows] : sheets) {
        Worksheet& sheet = book.sheet(name);
        for (std::uint32_t row = 0; row < rows.size(); ++row)
            for (std::uint32_t column = 0; column < rows[row].size(); ++column)
                if (rows[row][column])
                    sheet.setText(CellAddress(row, column), *rows[row][column]);
    }
    const std::vector<char> bytes = book.saveToBytes();
    return std::string(bytes.begin(), bytes.end());
}

// A "Temp Report" row of `width` cells for `container`; `absent` columns are left out.
std::vector<std::optional<std::string>> readingRow(
    const std::string& container, std::uint32_t width = 24, std::vector<std::uint32_t> absent = {})
{
    std::vector<std::optional<std::string>> cells(width);
    for (std::uint32_t column = 0; column < width; ++column)
        cells[column] = "v" + std::to_string(column);
    cells[0] = "2024-03-05 9:5";
    cells[1] = container;
    for (std::uint32_t column : absent)
        cells[column].reset();
    return cells;
}

std::vector<std::optional<std::string>> userRow(const std::string& id, std::uint32_t width = 6)
{
    std::vector<std::optional<std::string>> cells(width);
    for (std::uint32_t column = 0; column < width; ++column)
        cells[column] = id + "-" + std::to_string(column);
    return cells;
}

std::string outcomeOf(const std::string& bytes)
{
    try {
        return readBack(std::vector<char>(bytes.begin(), bytes.end()));
    } catch (const InvalidExchangeFile& e) {
        return std::string("refused: ") + e.what() + "\n";
    }
}

TEST(ReadingsExchangeWorkbookFormTest, eachReadOfAWorkbookGivesWhatItGaveBefore)
{
    // Which rows are read and which absent cell refuses the file, above all where the sheet's width is
    // known only from a later row.
    const auto headerRow = [](std::uint32_t width) { return readingRow("ContainerNo", width); };
    const std::pair<const char*, std::vector<std::pair<std::string, SheetRows>>> cases[] = {
        { "a narrow row before a row with a gap",
            { { "Temp Report", { headerRow(24), readingRow("A1", 22), readingRow("B2", 24, { 2 }) } } } },
        { "a row with a gap before a narrow row",
            { { "Temp Report", { headerRow(24), readingRow("B2", 24, { 2 }), readingRow("A1", 22) } } } },
        { "narrow rows only", { { "Temp Report", { headerRow(21), readingRow("A1", 21), readingRow("B-2 ", 21) } } } },
        { "the widest row is one that is not read",
            { { "Temp Report", { headerRow(20), readingRow("A1", 22), readingRow("", 24, { 1 }) } } } },
        { "the header is wider than the rows",
            { { "Temp Report", { headerRow(24), readingRow("A1", 22), readingRow("B2", 22) } } } },
        { "a row without a container but with a gap",
            { { "Temp Report", { headerRow(24), readingRow("A1"), readingRow("  ", 24, { 5 }) } } } },
        { "cells beyond X", { { "Temp Report", { headerRow(30), readingRow("A1", 30), readingRow("B2", 30) } } } },
        { "a header row only", { { "Temp Report", { headerRow(24) } } } },
        { "gaps in both sheets, the users first",
            { { "UserData", { userRow("h"), userRow("u", 4), userRow("w") } },
                { "Temp Report", { headerRow(24), readingRow("A1", 23) } } } },
        { "a gap among the users alone",
            { { "Temp Report", { headerRow(24), readingRow("A1") } },
                { "UserData", { userRow("h"), userRow("u", 4), userRow("w") } } } },
        { "two users, the last one wins",
            { { "Temp Report", { headerRow(24), readingRow("A1") } },
                { "UserData", { userRow("h"), userRow("u"), { std::nullopt, std::string("x") }, userRow("w") } } } },
        { "narrow users", { { "UserData", { userRow("h", 3), userRow("u", 3) } } } },
        { "sheets of other names",
            { { "temp report", { headerRow(24), readingRow("A1") } }, { "Users", { userRow("h"), userRow("u") } } } },
    };
    std::string outcomes;
    for (const auto& [name, sheets] : cases)
        outcomes += std::string("== ") + name + "\n" + outcomeOf(workbookOf(sheets));
    expectAsFixture(outcomes, "read_outcomes.txt");
}

} // namespace
} // namespace exchange_form
} // namespace readings_exchange
