/*
 * Converts between the spares exchange's plain sheets and the bytes of a workbook, in both
 * directions and wholly in memory. Writing puts the headers in row 0 with the records below them;
 * reading gives back all rows alike, so the caller has to tell the header row from the rest.
 */
#include "logic/spares_workbook.h"

#include "platform/workbook_reader.h"
#include "platform/workbook_writer.h"

namespace spares_workbook {

std::vector<char> write(const std::vector<spares_exchange::WrittenSheet>& sheets)
{
    WorkbookWriter book;
    for (const spares_exchange::WrittenSheet& written : sheets) {
        Worksheet& sheet = book.sheet(written.name);
        sheet.writeRecords(CellAddress(0, 0), written.headers, written.rows);
        // The wrap is also given as a style of its own: the writer then has the wrapped format ready
        // before it saves, instead of making it while writing the cells.
        for (std::size_t column = 0; column < written.headers.size(); ++column) {
            if (written.headers[column].find('\n') != std::string::npos)
                sheet.setStyle(CellAddress(0, std::uint32_t(column)), CellStyle { .wrap = true });
        }
        // Without a header, `size() - 1` would wrap round to a huge column number, so a sheet with
        // no headers is not fitted.
        if (!written.headers.empty())
            sheet.autoFit(CellRange(CellAddress(0, 0), CellAddress(0, std::uint32_t(written.headers.size() - 1))));
    }
    return book.saveToBytes();
}

std::vector<spares_exchange::ReadSheet> read(std::string bytes)
{
    const WorkbookReader reader = WorkbookReader::fromBytes(std::move(bytes));
    std::vector<spares_exchange::ReadSheet> sheets;
    for (std::size_t i = 0; i < reader.sheetCount(); ++i) {
        const WorkbookSheet& sheet = reader.sheet(i);
        // This local hides the function's own name inside the loop.
        spares_exchange::ReadSheet read { sheet.name(), {} };
        read.rows.reserve(sheet.rowCount());
        for (std::uint32_t r = 0; r < sheet.rowCount(); ++r) {
            spares_exchange::ReadRow row;
            const std::vector<SheetCell> cells = sheet.paddedRow(r);
            row.reserve(cells.size());
            // An absent cell becomes an empty optional and keeps its place, so a value's index in
            // the row is still its column.
            for (const SheetCell& cell : cells)
                row.push_back(cell.present() ? spares_exchange::ReadCell(cell.value()) : std::nullopt);
            read.rows.push_back(std::move(row));
        }
        sheets.push_back(std::move(read));
    }
    return sheets;
}

} // namespace spares_workbook
