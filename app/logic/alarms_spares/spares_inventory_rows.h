#pragma once

#include "models/inventory_part_excel_data_model.h"
#include "platform/workbooks/csv_reader.h"
#include "platform/workbooks/workbook_reader.h"

#include <stdexcept>
#include <vector>

// The stock lines of a spares-inventory file, in file order (the first row or line is a header).
// Columns A to G: maker, part name, last and previous part number, quantity to keep, quantity on
// board, price per piece; a line that reaches column H gets the total price of quantity to keep ×
// price, with two decimals, when both are given.
class SparesInventoryRows {
public:
    static constexpr std::size_t columns = 8;

    // A quantity or price to be multiplied that is not a number, or one too large to compute with (its
    // text would be stored as "Infinity"): the whole file is refused.
    class NotANumber : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // A row whose cell A holds no value is left out; an empty quantity within the row reads "0", and
    // the fields after the row's last cell stay absent.
    static std::vector<InventoryPartExcelDataModel> fromSheet(const WorkbookSheet& sheet);
    // A line whose first field contains "null" is left out; empty quantities stay empty.
    static std::vector<InventoryPartExcelDataModel> fromCsv(const std::vector<CsvReader::Line>& lines);
};
