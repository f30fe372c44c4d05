/*
 * Writes a workbook with many kinds of cells and properties and has a Python script describe the
 * saved file, so that the writer is not checked by its own code. The description is compared as
 * one text, and thus a missing, extra or reordered line fails as well. A second test opens the
 * workbook's bytes as a zip archive and counts the cell formats in its style sheet. When a
 * property is added to the feature workbook, the expected text must change with it.
 */
#include "platform/workbooks/workbook_error.h"
#include "platform/workbooks/workbook_writer.h"
#include "platform/workbooks/zip_archive.h"
#include "support/python_runner.h"
#include "support/temp_folder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sstream>

namespace {

constexpr CellColor red = 0xFF0000;
constexpr CellColor black = 0x000000;

// Every kind of cell and property the exports use, on two sheets.
void writeFeatureWorkbook(WorkbookWriter& writer)
{
    // The sheet asked for without a name comes back as Sheet1 in the description.
    Worksheet& sheet = writer.sheet();
    sheet.setText("A1", "Container");
    sheet.setText("B1", "Set point");
    sheet.setText("C1", "Remark");
    sheet.setStyle("A1:C1", CellStyle { .bold = true, .fillColor = 0xD9D9D9 });
    sheet.setText("A2", "MSKU1234567");
    sheet.setNumber("B2", -18);
    // The line break turns on wrapping by itself: no style is set on this cell, yet it is read
    // back with wrap.
    sheet.setText("C2", "door seal\nreplaced");
    sheet.setText("A3", "TGHU7654321");
    sheet.setNumber("B3", 12.5);
    // An empty text still leaves a cell in the file, described as empty and not as a text of
    // length zero.
    sheet.setText("C3", "");
    sheet.setStyle("B3", CellStyle { .fontColor = red });
    // A later value keeps the style, a later style adds to it.
    sheet.setNumber("B3", 13.5);
    sheet.setStyle("B3", CellStyle { .fillColor = 0xFFFF00 });
    // Just the header cells are measured: Remark has 6 characters and its column gets a width of
    // 8, although the text in C2 has longer lines.
    sheet.autoFit("A1:C1");

    Worksheet& form = writer.sheet("Blad1");
    form.hideGridlines();
    form.setText("A1", "REEFER TROUBLE REPORT");
    // B1 to D1 remain as empty cells in the file under the merged title.
    form.merge("A1:D1");
    form.setStyle("A1:D1",
        CellStyle {
            .fontSize = 20, .bold = true, .underline = Underline::single, .horizontal = HorizontalAlign::center });
    form.setText("A3", "Vertical");
    form.setStyle(
        "A3", CellStyle { .fontName = "Arial", .fontSize = 13, .vertical = VerticalAlign::center, .rotation = 90 });
    form.setText("B3", "Sides");
    form.setStyle("B3",
        CellStyle {
            .left = CellBorder { BorderLine::dotted, black }, .right = CellBorder { BorderLine::dotted, 0x0000FF } });
    form.setNumber("C3", 0.25);
    form.setStyle("C3", CellStyle { .fontSize = 40, .numberFormat = "0.00%" });
    form.setText("B6", "inside");
    // The border goes to the outer edges alone. B6 in the middle keeps its text and gets no line,
    // while a corner such as A5 gets two.
    form.setOutline("A5:C7", CellBorder { BorderLine::thin, black });
    // Columns and rows are counted from 0 here, but the description shows A and D, and rows 1 and
    // 3. The width 4.5 is read back as 5.29, so the stored width is not simply 0.71 more.
    form.setColumnWidth(0, 4.5);
    form.setColumnWidth(3, 30);
    form.setRowHeight(0, 42);
    form.setRowHeight(2, 90);
    form.addValidation("D3:D5",
        WholeNumberValidation { .minimum = 0,
            .maximum = 99,
            .promptTitle = "Quantity",
            .prompt = "Whole parts",
            .errorTitle = "Wrong",
            .error = "0 to 99" });
    // Without a minimum and maximum the range spans the limits of a 32-bit integer, as the last
    // expected line shows.
    form.addValidation("E3", WholeNumberValidation { .prompt = "Any whole number" });
}

std::string describe(const std::string& path)
{
    return runPythonScript("xlsx_describe.py", { path });
}

} // namespace

TEST(WorkbookFeatureTest, anIndependentReaderSeesEveryCellAndPropertyWritten)
{
    TempFolder folder;
    const std::string path = folder.file("features.xlsx").toStdString();
    WorkbookWriter writer;
    writeFeatureWorkbook(writer);
    writer.saveToFile(path);
    // For looking at it by hand in a spreadsheet program.
    if (const QByteArray keep = qgetenv("VANTREL_WORKBOOK_DIR"); !keep.isEmpty())
        QFile::copy(QString::fromStdString(path), QString::fromUtf8(keep) + "/features.xlsx");
    // Widths as stored: the library adds the cell margins (11 characters are stored as 11.71).
    // "between" and "stop" are the defaults openpyxl shows as None.
    const std::string expected = R"(sheet Sheet1 gridlines=1
width A 11.71
width B 11.71
width C 8.71
cell A1 str:'Container' bold fill=solid:D9D9D9
cell B1 str:'Set point' bold fill=solid:D9D9D9
cell C1 str:'Remark' bold fill=solid:D9D9D9
cell A2 str:'MSKU1234567'
cell B2 int:-18
cell C2 str:'door seal\nreplaced' wrap
cell A3 str:'TGHU7654321'
cell B3 float:13.5 color=FF0000 fill=solid:FFFF00
cell C3 empty
sheet Blad1 gridlines=0
merge A1:D1
width A 5.29
width D 30.71
height 1 42
height 3 90
cell A1 str:'REEFER TROUBLE REPORT' bold underline=single size=20 h=center
cell B1 empty
cell C1 empty
cell D1 empty
cell A3 str:'Vertical' size=13 font=Arial v=center rotation=90
cell B3 str:'Sides' left=dotted:000000 right=dotted:0000FF
cell C3 float:0.25 size=40 format=0.00%
cell A5 empty left=thin:000000 top=thin:000000
cell B5 empty top=thin:000000
cell C5 empty right=thin:000000 top=thin:000000
cell A6 empty left=thin:000000
cell B6 str:'inside'
cell C6 empty right=thin:000000
cell A7 empty left=thin:000000 bottom=thin:000000
cell B7 empty bottom=thin:000000
cell C7 empty right=thin:000000 bottom=thin:000000
validation D3:D5 whole None 0 99 prompt=Quantity/Whole parts error=Wrong/0 to 99 style=None
validation E3 whole None -2147483648 2147483647 prompt=None/Any whole number error=None/None style=None
)";
    EXPECT_EQ(describe(path), expected);
}

TEST(WorkbookFeatureTest, equalStylesShareOneFormatWhateverTheOrderTheyWereLaidIn)
{
    WorkbookWriter writer;
    Worksheet& sheet = writer.sheet();
    // Each row reaches bold on red by two routes, with the two styles laid in opposite order in
    // columns A and B. One hundred cells must end up sharing a single format.
    for (std::uint32_t row = 0; row < 50; ++row) {
        sheet.setText({ row, 0 }, "a");
        sheet.setText({ row, 1 }, "b");
        sheet.setStyle(CellAddress(row, 0), CellStyle { .bold = true });
        sheet.setStyle(CellAddress(row, 0), CellStyle { .fillColor = red });
        sheet.setStyle(CellAddress(row, 1), CellStyle { .fillColor = red });
        sheet.setStyle(CellAddress(row, 1), CellStyle { .bold = true });
    }
    const std::vector<char> bytes = writer.saveToBytes();
    // An xlsx file is a zip archive, so its parts can be read straight from the saved bytes
    // without a file on disk.
    ZipArchive archive(std::string(bytes.begin(), bytes.end()));
    const std::string styles = archive.read(*archive.find("xl/styles.xml"));
    // The default format and the one bold red fill.
    EXPECT_NE(styles.find("<cellXfs count=\"2\">"), std::string::npos) << styles;
}
