/*
 * The same rows are written into two workbooks, once cell by cell through the Worksheet and once
 * by a source function handed to streamRows, and the saved bytes of both are compared through
 * SheetFacts and through WorkbookReader. A row source is not run when it is handed over: it runs
 * inside saveToBytes, so whatever it refers to must live until then. The other tests check what a
 * sheet with streamed rows refuses, and that an exception from the source comes out of the save.
 */
#include "platform/workbooks/workbook_error.h"
#include "platform/workbooks/workbook_reader.h"
#include "platform/workbooks/workbook_writer.h"
#include "support/xlsx_sheet_facts.h"

#include <functional>
#include <gtest/gtest.h>

namespace streamed_rows_test {
namespace {

// One cell to be written by either way; a default CellStyle stands for a cell that asks for no
// formatting.
struct Cell {
    std::string text;
    CellStyle style;
};
using Rows = std::vector<std::vector<Cell>>;

// Texts that take every path of a text cell: plain, empty, a line break (wrapped), a literal that
// looks like an escape, control characters, ill-formed UTF-8, blanks at both ends, beyond ASCII.
Rows sampleRows()
{
    const CellStyle fill { .fillColor = 0xccffcc };
    const CellStyle red { .fontColor = 0xf30104, .fillColor = 0xfefe99 };
    const CellStyle centred { .bold = true, .horizontal = HorizontalAlign::center };
    return {
        { { "MSKU1234567", fill }, { "", fill }, { "two\nlines", red }, { "plain", {} }, { "", {} } },
        { { "literal _x0041_ _x00", {} }, { "bell\x01 tab\t cr\r\n", centred }, { "bad \xFF byte", fill } },
        { { " 2024-03-05 ", red }, { "Äpfel «frais»", {} } },
    };
}

// Both workbooks get this header as ordinary stored cells in row 0, so the streamed sheet mixes
// stored and streamed rows and its styles and column widths can be compared as well.
void putHeader(Worksheet& sheet)
{
    sheet.setText("A1", "Header");
    sheet.setText("B1", "Second\nline");
    sheet.setStyle(CellRange("A1:B1"), { .fontColor = 0xffffff, .fillColor = 0x3366ff });
    sheet.autoFit(CellRange("A1:B1"));
}

std::vector<char> storedCells(const Rows& rows)
{
    WorkbookWriter writer;
    Worksheet& sheet = writer.sheet("Rows");
    putHeader(sheet);
    for (std::uint32_t r = 0; r < rows.size(); ++r)
        for (std::uint32_t column = 0; column < rows[r].size(); ++column) {
            // Addresses count from zero and row 0 is the header, hence r + 1: the "bell" text at
            // rows[1][1] goes to row 2, column 1, which is B3.
            sheet.setText({ r + 1, column }, rows[r][column].text);
            sheet.setStyle(CellAddress(r + 1, column), rows[r][column].style);
        }
    // A second sheet behind the first shows that the workbook goes on correctly after the streamed
    // rows.
    writer.sheet("After").setText("A1", "after");
    return writer.saveToBytes();
}

std::vector<char> streamedCells(const Rows& rows)
{
    WorkbookWriter writer;
    Worksheet& sheet = writer.sheet("Rows");
    putHeader(sheet);
    // The 1 is the zero-based row of the first streamed row, just below the header. Capturing rows
    // by reference is sound because the source runs in saveToBytes below, while the caller's rows
    // still exist.
    sheet.streamRows(1, [&rows](StreamedRows& out) {
        for (const std::vector<Cell>& row : rows) {
            for (std::uint32_t column = 0; column < row.size(); ++column)
                out.setText(column, row[column].text, out.style(row[column].style));
            // endRow moves on to the next row, which lets the column start at 0 again; a lower
            // column within the same row is refused.
            out.endRow();
        }
    });
    writer.sheet("After").setText("A1", "after");
    return writer.saveToBytes();
}

// Gives the refusal's message, or "saved" when nothing was thrown. No expected refusal contains
// "saved", so a save that wrongly succeeds fails the comparison. Exceptions other than
// WorkbookError pass through.
std::string saveFailure(const std::function<void()>& save)
{
    try {
        save();
    } catch (const WorkbookError& error) {
        return error.what();
    }
    return "saved";
}

} // namespace

TEST(WorkbookStreamedRowsTest, streamedRowsReadAsTheSameCellsSetOneByOne)
{
    const Rows rows = sampleRows();
    const std::vector<char> stored = storedCells(rows);
    const std::vector<char> streamed = streamedCells(rows);
    const SheetFacts storedFacts = SheetFacts::of(stored);
    const SheetFacts streamedFacts = SheetFacts::of(streamed);
    // openpyxl undoes the escape of a literal "_x0041_" in shared texts only; the streamed rows are
    // written as inline texts, so it reads that one cell differently. Our reader reads both alike (below).
    for (const auto& [address, fact] : storedFacts.cells)
        if (address != "A3") {
            EXPECT_EQ(streamedFacts.cell(address), fact) << address;
        }
    // The loop visits the stored cells alone, so the count is what catches an extra cell in the
    // streamed sheet.
    EXPECT_EQ(streamedFacts.cells.size(), storedFacts.cells.size());
    EXPECT_EQ(streamedFacts.other, storedFacts.other);
    // C2 holds "two\nlines" in a style that does not ask for wrapping, so the wrap must come from
    // the text itself.
    EXPECT_TRUE(streamedFacts.cellHas("C2", "wrap")) << "a line break wraps";

    const WorkbookReader ours = WorkbookReader::fromBytes(std::string(streamed.begin(), streamed.end()));
    const WorkbookReader before = WorkbookReader::fromBytes(std::string(stored.begin(), stored.end()));
    ASSERT_EQ(ours.sheetNames(), before.sheetNames());
    const WorkbookSheet& sheet = ours.sheet(0);
    // The counts are asserted, not just expected, because the loops below use them to index both
    // sheets.
    ASSERT_EQ(sheet.rowCount(), before.sheet(0).rowCount());
    for (std::uint32_t row = 0; row < sheet.rowCount(); ++row) {
        ASSERT_EQ(sheet.rowLength(row), before.sheet(0).rowLength(row)) << row;
        for (std::uint32_t column = 0; column < sheet.rowLength(row); ++column) {
            EXPECT_EQ(sheet.cell(row, column).present(), before.sheet(0).cell(row, column).present()) << row << column;
            EXPECT_EQ(sheet.cell(row, column).value(), before.sheet(0).cell(row, column).value()) << row << column;
        }
    }
    // Cell (1, 1) is B2, the empty text with a fill: it is stored for its own sake but carries no
    // value.
    EXPECT_TRUE(sheet.cell(1, 1).present()) << "an empty text is a cell that exists";
    EXPECT_FALSE(sheet.cell(1, 1).hasValue());
}

TEST(WorkbookStreamedRowsTest, whatAStreamedWorkbookCannotHoldIsRefusedWhenSaved)
{
    // The edit comes after streamRows, so it meets a sheet that already has its source. Everything
    // from the first cell to the save lies within saveFailure, so a refusal at any of these steps
    // is reported.
    const auto streamedOnto
        = [](const std::function<void(Worksheet&)>& edit, const std::function<void(StreamedRows&)>& source) {
              return saveFailure([&] {
                  WorkbookWriter writer;
                  Worksheet& sheet = writer.sheet("Rows");
                  sheet.setText("A1", "Header");
                  sheet.streamRows(1, source);
                  edit(sheet);
                  writer.saveToBytes();
              });
          };
    // The source starts at row index 1, so this row lands in A2, the very cell that the first case
    // stores late.
    const auto oneRow = [](StreamedRows& out) {
        out.setText(0, "row");
        out.endRow();
    };
    struct Case {
        const char* name;
        std::function<void(Worksheet&)> edit;
        std::function<void(StreamedRows&)> source;
        const char* refusal;
    };
    const Case cases[] = {
        { "a stored cell in a streamed row", [](Worksheet& sheet) { sheet.setText("A2", "late"); }, oneRow,
            "streamed rows must start below its cells" },
        { "a merge", [](Worksheet& sheet) { sheet.merge(CellRange("A1:B1")); }, oneRow, "no merges nor row heights" },
        { "a row height", [](Worksheet& sheet) { sheet.setRowHeight(0, 30); }, oneRow, "no merges nor row heights" },
        { "columns out of order", [](Worksheet&) {},
            [](StreamedRows& out) {
                // Column 1 is written before column 0 in row index 1, so the message names A2, the
                // cell that came too late.
                out.setText(1, "B");
                out.setText(0, "A");
            },
            "streamed cells out of order at A2" },
        { "a text over the cell limit", [](Worksheet&) {},
            [](StreamedRows& out) { out.setText(0, std::string(WorkbookWriter::maxTextLength + 1, 'x')); },
            "longer than 32767 characters" },
    };
    for (const Case& c : cases)
        EXPECT_NE(streamedOnto(c.edit, c.source).find(c.refusal), std::string::npos) << c.name;

    // Here the stored cell comes first and streamRows itself refuses. A3 is row index 2, the same
    // as the first streamed row, so sharing a row is already too much.
    WorkbookWriter writer;
    writer.sheet("Rows").setText("A3", "stored");
    EXPECT_THROW(writer.sheet("Rows").streamRows(2, oneRow), WorkbookError) << "rows above a stored cell";
}

TEST(WorkbookStreamedRowsTest, aFailingSourceFailsTheSaveWithItsError)
{
    WorkbookWriter writer;
    // The source throws after one complete row, when part of the sheet has been produced. Handing
    // it over must not run it, or the exception would escape before the check below.
    writer.sheet("Rows").streamRows(0, [](StreamedRows& out) {
        out.setText(0, "first");
        out.endRow();
        throw std::runtime_error("the store went away");
    });
    EXPECT_THROW(writer.saveToBytes(), std::runtime_error);
}

} // namespace streamed_rows_test
