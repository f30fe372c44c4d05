/*
 * Carries the spares sheets between their plain data form and workbook bytes, held in memory
 * throughout. write and read are independent and share no state; what a cell means is left to
 * spares_exchange.
 */
#include "logic/alarms_spares/spares_workbook.h"

#include "platform/workbooks/workbook_reader.h"
#include "platform/workbooks/workbook_writer.h"

namespace spares_workbook {

std::vector<char> write(const std::vector<spares_exchange::WrittenSheet>& sheets)
{
    WorkbookWriter book;
    for (const spares_exchange::WrittenSheet& written : sheets) {
        Worksheet& sheet = book.sheet(written.name);
        sheet.writeRecords(CellAddress(0, 0), written.headers, written.rows);
        // Without headers, size() - 1 would wrap round to a huge column number.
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
        spares_exchange::ReadSheet read { sheet.name(), {} };
        read.rows.reserve(sheet.rowCount());
        for (std::uint32_t r = 0; r < sheet.rowCount(); ++r) {
            spares_exchange::ReadRow row;
            const std::vector<SheetCell> cells = sheet.paddedRow(r);
            row.reserve(cells.size());
            // The explicit ReadCell keeps a present cell without a value distinct from a missing
            // one. parseSparesExchange depends on this for column H, where mere presence decides
            // whether a total is computed.
            for (const SheetCell& cell : cells)
                row.push_back(cell.present() ? spares_exchange::ReadCell(cell.value()) : std::nullopt);
            read.rows.push_back(std::move(row));
        }
        sheets.push_back(std::move(read));
    }
    return sheets;
}

} // namespace spares_workbook
