/*
 * Workbooks are built with WorkbookWriter and mostly checked by reading the saved bytes back with
 * WorkbookReader, so the checks see what was really stored. Merges and column widths are checked
 * on the Worksheet itself. The last two tests compare raw file contents, to show that a failed
 * save leaves an existing file as it was. Cell positions given as numbers count from zero, row
 * first, so { 2, 0 } is A3.
 */
#include "platform/workbooks/workbook_error.h"
#include "platform/workbooks/workbook_reader.h"
#include "platform/workbooks/workbook_writer.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The string is built from the whole range of bytes and not from a C string, so the zero bytes of
// the ZIP data do not cut it short.
WorkbookReader readBack(const WorkbookWriter& writer)
{
    const std::vector<char> bytes = writer.saveToBytes();
    return WorkbookReader::fromBytes(std::string(bytes.begin(), bytes.end()));
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which then fails the comparison.
std::string fileText(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

TEST(WorkbookWriterTest, eachCellKindReadsBackAsWritten)
{
    WorkbookWriter writer;
    Worksheet& sheet = writer.sheet();
    sheet.setText("A1", "MSKU1234567");
    sheet.setNumber("B1", -18);
    sheet.setNumber("C1", 12.5);
    sheet.setText("D1", "");
    // NaN and infinity have no number form in a sheet; each gives a cell that exists but has no
    // value, like the empty text in D1.
    sheet.setNumber("E1", std::numeric_limits<double>::quiet_NaN());
    sheet.setNumber("F1", std::numeric_limits<double>::infinity());
    sheet.setText("H1", "two\nlines");
    sheet.setText("I1", "bad \xFF byte");
    sheet.setText("J1", "bell\x01 tab\t cr\r\n literal _x0041_ _x00");
    sheet.setText({ 2, 0 }, "later");
    // Setting the same cell again replaces its text.
    sheet.setText({ 2, 0 }, "replaced");

    const WorkbookReader reader = readBack(writer);
    ASSERT_EQ(reader.sheetNames(), std::vector<std::string> { "Sheet1" });
    const WorkbookSheet& read = reader.sheet(0);
    EXPECT_EQ(read.cell(0, 0).value(), "MSKU1234567");
    EXPECT_EQ(read.cell(0, 1).kind, SheetCell::Kind::number);
    EXPECT_EQ(read.cell(0, 1).value(), "-18");
    EXPECT_EQ(read.cell(0, 2).value(), "12.5");
    // Columns 3 to 5 are D1, E1 and F1: the empty text, NaN and infinity. G1, column 6, was never
    // set and so must be absent, which keeps "empty" and "not there" apart.
    for (std::uint32_t column : { 3u, 4u, 5u }) {
        EXPECT_TRUE(read.cell(0, column).present()) << column;
        EXPECT_FALSE(read.cell(0, column).hasValue()) << column;
    }
    EXPECT_FALSE(read.cell(0, 6).present());
    EXPECT_EQ(read.cell(0, 7).value(), "two\nlines");
    // The lone byte FF is not valid UTF-8 and comes back as EF BF BD, the UTF-8 form of the
    // replacement character U+FFFD.
    EXPECT_EQ(read.cell(0, 8).value(), "bad \xEF\xBF\xBD byte");
    // A sheet's XML writes such characters as _xHHHH_ escapes, so a literal _x0041_ must itself be
    // escaped, or it would read back as "A".
    EXPECT_EQ(read.cell(0, 9).value(), "bell\x01 tab\t cr\r\n literal _x0041_ _x00");
    EXPECT_EQ(read.cell(2, 0).value(), "replaced");
    EXPECT_FALSE(read.cell(1, 0).present());
    // The count reaches to the last used row, so the empty row 1 is included: rows 0, 1 and 2.
    EXPECT_EQ(read.rowCount(), 3u);
}

TEST(WorkbookWriterTest, aTextOverTheCellLimitIsRefusedNotCut)
{
    WorkbookWriter writer;
    Worksheet& sheet = writer.sheet();
    // Counted in characters, not bytes: 32,767 two-byte characters still fit.
    std::string accented;
    for (std::size_t i = 0; i < WorkbookWriter::maxTextLength; ++i)
        accented += "\xC3\xA9";
    sheet.setText("A1", accented);
    // The refused text must leave no cell behind, which the check of A2 after reading back
    // confirms.
    EXPECT_THROW(sheet.setText("A2", std::string(WorkbookWriter::maxTextLength + 1, 'x')), WorkbookError);
    const WorkbookReader reader = readBack(writer);
    // The size of the string is in bytes: 32,767 characters of two bytes each make 65,534.
    EXPECT_EQ(reader.sheet(0).cell(0, 0).text.size(), WorkbookWriter::maxTextLength * 2);
    EXPECT_FALSE(reader.sheet(0).cell(1, 0).present());
}

TEST(WorkbookWriterTest, sheetsKeepTheirNamesAndOrderAndBadNamesAreRefused)
{
    WorkbookWriter writer;
    writer.sheet("Blad1").setText("A1", "first");
    writer.sheet("Readings").setText("A1", "second");
    // Asking for a name that exists gives the same sheet again, so "again" joins "first" and no
    // third sheet appears.
    writer.sheet("Blad1").setText("A2", "again");
    ASSERT_EQ(writer.sheetNames(), (std::vector<std::string> { "Blad1", "Readings" }));
    // "READINGS" is refused because it differs from "Readings" in case alone; the long name has 35
    // characters.
    for (const char* bad :
        { "", "a/b", "a[1]", "what?", "'quoted'", "a name longer than thirty-one chars", "READINGS", "bad \xFF" })
        EXPECT_THROW(writer.sheet(bad), WorkbookError) << bad;

    std::string thirtyOne; // characters, not bytes
    for (int i = 0; i < 31; ++i)
        thirtyOne += "\xC3\xBC";
    // 31 characters of two bytes make 62 bytes and are accepted; one more character makes 32 and
    // is refused.
    writer.sheet(thirtyOne);
    EXPECT_THROW(writer.sheet(thirtyOne + "x"), WorkbookError);

    const WorkbookReader reader = readBack(writer);
    // The refused names have left no sheets behind.
    EXPECT_EQ(reader.sheetNames(), (std::vector<std::string> { "Blad1", "Readings", thirtyOne }));
    EXPECT_EQ(reader.findSheet("Blad1")->cell(1, 0).value(), "again");
    EXPECT_EQ(reader.sheet(1).cell(0, 0).value(), "second");
    EXPECT_EQ(reader.lastSheet().name(), thirtyOne);
}

TEST(WorkbookWriterTest, aWorkbookWithoutSheetsSavesAnEmptySheet1)
{
    WorkbookWriter writer;
    const WorkbookReader reader = readBack(writer);
    EXPECT_EQ(reader.sheetNames(), std::vector<std::string> { "Sheet1" });
    EXPECT_EQ(reader.sheet(0).rowCount(), 0u);
}

TEST(WorkbookWriterTest, anOverlappingMergeIsRefusedAndADisjointOneTaken)
{
    struct Case {
        const char* earlier;
        const char* later;
        bool overlaps;
    };
    // The first pair has two-letter columns and shares column AZ; the second shares the single
    // cell B2; in the third the later range is one cell inside the earlier. The last two touch
    // along an edge without sharing a cell, which is allowed.
    const Case cases[] = {
        { "AX1:AZ4", "AZ1:AZ4", true },
        { "A1:B2", "B2:C3", true },
        { "A1:C1", "B1", true },
        { "A1:B2", "C1:D2", false },
        { "A1:B2", "A3:B4", false },
    };
    for (const Case& c : cases) {
        // Each case has its own writer, so merges of earlier cases cannot cause a refusal.
        WorkbookWriter writer;
        Worksheet& sheet = writer.sheet();
        sheet.merge(c.earlier);
        if (c.overlaps)
            EXPECT_THROW(sheet.merge(c.later), WorkbookError) << c.earlier << " " << c.later;
        else
            EXPECT_NO_THROW(sheet.merge(c.later)) << c.earlier << " " << c.later;
    }
}

TEST(WorkbookWriterTest, recordsGoBelowTheirHeadersAndAnEmptyListGivesTheHeaders)
{
    WorkbookWriter writer;
    Worksheet& sheet = writer.sheet();
    // The headers start at B3 and the records follow in rows 3 and 4. A nullopt leaves its cell
    // absent, unlike an empty text, which gives a cell without a value.
    sheet.writeRecords({ 2, 1 }, { "No", "Remark" }, { { "1", "wet\nfloor" }, { std::nullopt, "x" } });
    Worksheet& empty = writer.sheet("Empty");
    empty.writeRecords({ 0, 0 }, { "No", "Remark" }, {});

    const WorkbookReader reader = readBack(writer);
    const WorkbookSheet& read = reader.sheet(0);
    EXPECT_EQ(read.cell(2, 1).value(), "No");
    EXPECT_EQ(read.cell(2, 2).value(), "Remark");
    EXPECT_EQ(read.cell(3, 1).value(), "1");
    EXPECT_EQ(read.cell(3, 2).value(), "wet\nfloor");
    EXPECT_FALSE(read.cell(4, 1).present());
    EXPECT_EQ(read.cell(4, 2).value(), "x");
    EXPECT_EQ(reader.sheet(1).rowCount(), 1u);
    EXPECT_EQ(reader.sheet(1).cell(0, 1).value(), "Remark");
}

TEST(WorkbookWriterTest, autoFitMeasuresTheLongestLineScaledByFontSizeAndCapsIt)
{
    WorkbookWriter writer;
    Worksheet& sheet = writer.sheet();
    sheet.setText("A1", "Container"); // 9 characters
    sheet.setText("B1", "short\nmuch longer"); // the longer line counts: 11
    sheet.setText("C1", "Big");
    // The expected widths follow from characters times font size over 11, plus 2. At size 22 the
    // three letters of "Big" count double: 3 * 2 + 2 = 8.
    sheet.setStyle("C1", CellStyle { .fontSize = 22 });
    sheet.setNumber("D1", -18.25);
    sheet.setText("E1", std::string(400, 'w'));
    sheet.setText("F2", "not in row 1");
    sheet.setText("A2", "a much longer text below row 1");
    sheet.autoFit("A1:F1");
    // 9 characters plus 2. The longer text in A2 is outside the range given to autoFit and does
    // not count.
    EXPECT_DOUBLE_EQ(*sheet.columnWidth(0), 11);
    EXPECT_DOUBLE_EQ(*sheet.columnWidth(1), 13);
    EXPECT_DOUBLE_EQ(*sheet.columnWidth(2), 8);
    // A number is measured by its written form: "-18.25" has 6 characters, plus 2.
    EXPECT_DOUBLE_EQ(*sheet.columnWidth(3), 8);
    // 400 characters would give 402, so the cap of 255 applies.
    EXPECT_DOUBLE_EQ(*sheet.columnWidth(4), 255);
    // F has no cell in row 1, and its text in row 2 is outside the range, so no width is set at
    // all.
    EXPECT_FALSE(sheet.columnWidth(5));
}

TEST(WorkbookWriterTest, savingToAFileReplacesItWholeAndAFailureLeavesTheOlderOne)
{
    TempFolder folder;
    const QString path = folder.file("report.xlsx");
    {
        // The inner block closes the stream, so the older text is on disk before the save replaces
        // the file.
        std::ofstream older(path.toStdString(), std::ios::binary);
        older << "older file";
    }
    WorkbookWriter writer;
    writer.sheet().setText("A1", "new");
    writer.saveToFile(path.toStdString());
    const std::string saved = fileText(path);
    const WorkbookReader reader = WorkbookReader::fromBytes(saved);
    EXPECT_EQ(reader.sheet(0).cell(0, 0).value(), "new");

    // The folder "missing" does not exist, so this save fails, and the file from the first save
    // must keep its bytes.
    EXPECT_THROW(writer.saveToFile(folder.file("missing/report.xlsx").toStdString()), WorkbookError);
    EXPECT_EQ(fileText(path), saved);
}

TEST(WorkbookWriterTest, onAFullDiskSavingFailsAndNeitherGivesBrokenBytesNorReplacesTheOlderFile)
{
    FullDisk disk;
    const QString path = disk.file("report.xlsx");
    {
        std::ofstream older(path.toStdString(), std::ios::binary);
        older << "older file";
    }
    WorkbookWriter writer;
    writer.sheet().setText("A1", "new");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    // saveToBytes takes no path, so the temporary folder is moved to the small disk to make that
    // save run out of room too.
    qputenv("TMPDIR", disk.path().toLocal8Bit());
    // The disk is filled after the older file has been written, since that write needs room
    // itself.
    disk.fill();
    EXPECT_THROW(writer.saveToBytes(), WorkbookError);
    EXPECT_THROW(writer.saveToFile(path.toStdString()), WorkbookError);
    disk.release();
    // qgetenv gives a null array for a variable that is not set and an empty one for a variable
    // set to nothing, so the earlier state comes back exactly. The checks above are EXPECT and do
    // not return, so later tests do not inherit the changed folder.
    if (savedTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTemp);
    EXPECT_EQ(fileText(path), "older file");
}
