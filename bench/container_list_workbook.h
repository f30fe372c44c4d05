/*
 * Builds a workbook in memory, one heading row and then `count` rows of ten columns, and returns
 * its bytes as a string that a reader can take without a file. Only the number and weight columns
 * are number cells; the temperature is text.
 */
#pragma once

#include "platform/workbooks/workbook_writer.h"

#include <cstdio>
#include <string>
#include <vector>

// A container list of `count` rows as an officer's workbook holds them: texts and number cells.
inline std::string containerList(int count)
{
    WorkbookWriter book;
    Worksheet& sheet = book.sheet();
    const char* headings[]
        = { "No", "Cargo", "POL", "POD", "Container", "Weight", "Type", "Temp", "Position", "Class" };
    for (std::uint32_t c = 0; c < 10; ++c)
        sheet.setText(CellAddress(0, c), headings[c]);
    char position[8];
    char number[16];
    for (int i = 0; i < count; ++i) {
        const auto row = static_cast<std::uint32_t>(i + 1);
        // Ten tiers in the hold (02-20) and ten on deck (80-98): every position is valid.
        const int level = i % 20;
        const int tier = level < 10 ? 2 + 2 * level : 80 + 2 * (level - 10);
        // Row i = 437 has level 17 and so tier 94, bay 1 + 1 and row 21 % 20, which gives
        // "020194". Positions repeat after 39,600 rows; the container numbers do not.
        std::snprintf(position, sizeof position, "%02d%02d%02d", 1 + (i / 400) % 99, (i / 20) % 20, tier);
        std::snprintf(number, sizeof number, "ABCU%07d", i);
        sheet.setNumber(CellAddress(row, 0), i + 1);
        sheet.setText(CellAddress(row, 1), "FROZEN FISH");
        sheet.setText(CellAddress(row, 2), "NLRTM");
        sheet.setText(CellAddress(row, 3), "SGSIN");
        sheet.setText(CellAddress(row, 4), number);
        sheet.setNumber(CellAddress(row, 5), 20.1 + i % 9);
        sheet.setText(CellAddress(row, 6), "45R1");
        sheet.setText(CellAddress(row, 7), "-18.0");
        sheet.setText(CellAddress(row, 8), position);
        sheet.setText(CellAddress(row, 9), "");
    }
    const std::vector<char> bytes = book.saveToBytes();
    return std::string(bytes.begin(), bytes.end());
}
