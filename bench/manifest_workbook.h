#pragma once

#include "platform/workbooks/workbook_writer.h"

#include <functional>
#include <string>
#include <vector>

// A reefer manifest of `count` rows in the layout officers get: texts and number cells; `number` gives
// the container number of row i (from 0).
inline std::vector<char> manifestWorkbook(int count, const std::function<std::string(int)>& number)
{
    WorkbookWriter book;
    Worksheet& sheet = book.sheet();
    const char* headings[] = { "Container", "Cargo", "POL", "POD", "Set", "Vent", "Rh", "CO2", "O2", "CA" };
    for (std::uint32_t c = 0; c < 10; ++c)
        sheet.setText(CellAddress(0, c), headings[c]);
    for (int i = 0; i < count; ++i) {
        const auto row = static_cast<std::uint32_t>(i + 1);
        sheet.setText(CellAddress(row, 0), number(i));
        sheet.setText(CellAddress(row, 1), "GRAPES");
        sheet.setText(CellAddress(row, 2), "CLSAI");
        sheet.setText(CellAddress(row, 3), "NLRTM");
        sheet.setNumber(CellAddress(row, 4), -0.5);
        sheet.setText(CellAddress(row, 5), "Closed");
        sheet.setText(CellAddress(row, 6), "85 %");
        sheet.setNumber(CellAddress(row, 7), 10);
        sheet.setNumber(CellAddress(row, 8), 5);
        sheet.setText(CellAddress(row, 9), "No");
    }
    return book.saveToBytes();
}
