// Any bytes given to the workbook reader end in sheets or a WorkbookError, never a crash or a hang.
#include "platform/workbooks/workbook_error.h"
#include "platform/workbooks/workbook_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const WorkbookReader reader = WorkbookReader::fromBytes(std::string(reinterpret_cast<const char*>(data), size),
            ZipLimits { .maxEntryBytes = 8 << 20, .maxTotalBytes = 32 << 20, .maxEntries = 1000 });
        for (std::size_t i = 0; i < reader.sheetCount(); ++i) {
            const WorkbookSheet& sheet = reader.sheet(i);
            // Walk what is present; padding a far cell's row would only measure memory.
            for (std::uint32_t row = 0; row < sheet.rowCount() && row < 1000; ++row)
                for (std::uint32_t column = 0; column < sheet.rowLength(row) && column < 100; ++column)
                    (void)sheet.cell(row, column).value();
        }
    } catch (const WorkbookError&) {
    }
    return 0;
}
