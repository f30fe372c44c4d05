#include "ship/utils/sheet_rows_reader.h"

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
} // namespace

patrol_imports::SheetRows SheetRowsReader::readLastSheet(const std::string& path)
{
    Reader reader;
    {
        std::lock_guard lock(readerMutex);
        reader = installed();
    }
    if (!reader)
        throw std::runtime_error("Excel format unsupported. Only .xlsx files are supported");
    return reader(path);
}

void SheetRowsReader::setReader(Reader reader)
{
    std::lock_guard lock(readerMutex);
    installed() = std::move(reader);
}

} // namespace ship
