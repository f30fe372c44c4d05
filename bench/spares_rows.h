/*
 * Makes matching sets of spares data from running numbers alone, with no random draws. The stock
 * lines and the uses take their part numbers from the same function, so a use of part i refers to
 * stock line i as long as `parts` is not above the stock's count. The workbook holds the same
 * lines as the stock records, with the figures as numbers instead of text.
 */
#pragma once

#include "models/inventory_part_excel_data_model.h"
#include "models/inventory_part_use_by_user_model.h"
#include "platform/workbooks/workbook_writer.h"

#include <string>
#include <vector>

// Spares stock lines and part uses for the benchmarks, the same every run.
namespace spares_rows {

inline std::string partNumber(int i)
{
    return "PN-" + std::to_string(100000 + i);
}

inline std::vector<InventoryPartExcelDataModel> stock(int count)
{
    std::vector<InventoryPartExcelDataModel> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        InventoryPartExcelDataModel line;
        line.manufacturer = i % 2 ? "Carrier" : "Daikin";
        line.partName = "Spare part " + std::to_string(i);
        line.lastPartNumber = partNumber(i);
        line.previousPartNumber = "";
        line.targetQty = "12";
        line.actualQty = "12";
        line.pricePerPiece = "17.5";
        // 12 pieces at 17.5 make 210.00; the texts are set by hand and have to be changed
        // together.
        line.totalPrice = "210.00";
        line.remark = "";
        lines.push_back(line);
    }
    return lines;
}

// `count` uses spread over the first `parts` part numbers, by seven officers.
inline std::vector<InventoryPartUseByUserModel> uses(int count, int parts)
{
    std::vector<InventoryPartUseByUserModel> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        InventoryPartUseByUserModel use;
        use.manufacturer = "Carrier";
        use.containerNo = "MSCU" + std::to_string(1000000 + i);
        // `parts` must not be zero, as the remainder divides by it. With 10 uses over 4 parts,
        // uses 0, 4 and 8 fall on part 0.
        use.partName = "Spare part " + std::to_string(i % parts);
        use.lastPartNumber = partNumber(i % parts);
        use.userId = "officer-" + std::to_string(i % 7);
        use.totalUsePart = "1";
        // Starting at 10 keeps the day, hour, minute and second two digits wide without padding,
        // the day at most 27. Use 25 falls on day 17 at 11:35:13.
        use.partUseDateAndTime = std::to_string(10 + i % 18) + "-03-2026 " + std::to_string(10 + i % 12) + ":"
            + std::to_string(10 + i % 50) + ":" + std::to_string(10 + (i / 7) % 50);
        rows.push_back(use);
    }
    return rows;
}

// A spares-inventory workbook of `count` lines as the ship keeps it: columns A to H, quantities and
// prices as number cells, the kit total in H.
inline std::vector<char> stockWorkbook(int count)
{
    WorkbookWriter book;
    Worksheet& sheet = book.sheet();
    const char* headings[]
        = { "Manufacturer", "Parts", "Last part nbr", "Prev ref nbr", "Qty to keep", "Act qty", "List price", "Kit" };
    for (std::uint32_t c = 0; c < 8; ++c)
        sheet.setText(CellAddress(0, c), headings[c]);
    for (int i = 0; i < count; ++i) {
        const auto row = static_cast<std::uint32_t>(i + 1);
        sheet.setText(CellAddress(row, 0), i % 2 ? "Carrier" : "Daikin");
        sheet.setText(CellAddress(row, 1), "Spare part " + std::to_string(i));
        sheet.setText(CellAddress(row, 2), partNumber(i));
        sheet.setText(CellAddress(row, 3), "");
        sheet.setNumber(CellAddress(row, 4), 12);
        sheet.setNumber(CellAddress(row, 5), 12);
        sheet.setNumber(CellAddress(row, 6), 17.5);
        sheet.setNumber(CellAddress(row, 7), 210);
    }
    return book.saveToBytes();
}

} // namespace spares_rows
