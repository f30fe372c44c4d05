/*
 * Turns the last sheet of a workbook into rows of cell texts, through the built-in reader or one
 * installed with setReader. readLastSheet picks the reader under a mutex and reports failures of
 * either as Unreadable.
 */
#include "ship/utils/sheet_rows_reader.h"

#include "platform/workbooks/import_file_read.h"
#include "platform/workbooks/workbook_reader.h"

#include <QString>
#include <mutex>
#include <stdexcept>

namespace ship {

namespace {
std::mutex readerMutex;
SheetRowsReader::Reader& installed()
{
    static SheetRowsReader::Reader reader;
    return reader;
}

patrol_imports::SheetRows readWorkbook(const std::string& path)
{
    const WorkbookReader book = WorkbookReader::fromBytes(readImportFile(path));
    const WorkbookSheet& sheet = book.lastSheet();
    patrol_imports::SheetRows rows;
    // No row is skipped, so a row's index in the result is its index in the sheet.
    for (std::uint32_t r = 0; r < sheet.rowCount(); ++r) {
        std::vector<std::optional<std::string>> row;
        for (const SheetCell& cell : sheet.paddedRow(r))
            row.push_back(cell.value());
        rows.push_back(std::move(row));
    }
    return rows;
}
} // namespace

patrol_imports::SheetRows SheetRowsReader::readLastSheet(const std::string& path)
{
    Reader reader;
    {
        // The lock covers only the copy, so a slow read does not block setReader or other reads.
        std::lock_guard lock(readerMutex);
        reader = installed();
    }
    try {
        return reader ? reader(path) : readWorkbook(path);
    } catch (const std::exception& e) {
        throw Unreadable(e.what());
    }
}

bool SheetRowsReader::isWorkbookName(const std::string& name)
{
    // Takes the text after the last dot: "plan.v2.XLSX" gives "xlsx" and passes, "plan.xls" does
    // not.
    const QString suffix = QString::fromStdString(name).section('.', -1).toLower();
    return suffix == "xlsx" || suffix == "xlsm";
}

void SheetRowsReader::setReader(Reader reader)
{
    std::lock_guard lock(readerMutex);
    installed() = std::move(reader);
}

} // namespace ship
