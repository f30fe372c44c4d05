#pragma once

#include "platform/workbooks/workbook_reader.h"

#include <cstddef>
#include <string>

// Reads the workbook and every cell's text of its last sheet, as an import does; gives the characters read.
inline std::size_t readEveryCellText(const std::string& bytes)
{
    const WorkbookReader reader = WorkbookReader::fromBytes(bytes);
    const WorkbookSheet& sheet = reader.lastSheet();
    std::size_t characters = 0;
    for (std::uint32_t row = 0; row < sheet.rowCount(); ++row)
        for (std::uint32_t column = 0; column < sheet.rowLength(row); ++column)
            if (const auto value = sheet.cell(row, column).value())
                characters += value->size();
    return characters;
}
