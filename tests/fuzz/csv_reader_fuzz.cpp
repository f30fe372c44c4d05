// Any bytes given to the CSV reader end in lines or a WorkbookError; every field it gives is UTF-8.
#include "platform/core/utf8_text.h"
#include "platform/workbooks/csv_reader.h"
#include "platform/workbooks/workbook_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        for (const auto& line : CsvReader::parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
            if (line.empty())
                std::abort();
            for (const auto& field : line)
                if (!isWellFormedUtf8(field))
                    std::abort();
        }
    } catch (const WorkbookError&) {
    }
    return 0;
}
