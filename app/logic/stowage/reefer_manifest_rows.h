#pragma once

#include "models/data_info.h"
#include "platform/workbooks/csv_reader.h"
#include "platform/workbooks/workbook_reader.h"

#include <vector>

// The rows of a reefer manifest, in file order, from a workbook's sheet or a CSV file's lines (the
// first row or line is a header). Columns A to J: container number (blanks and "-" removed), cargo,
// origin, destination, set point (as written), vent, humidity, CO2 and O2 (digits and "." only),
// controlled atmosphere. A row without a container number is left out.
class ReeferManifestRows {
public:
    static constexpr std::size_t columns = 10;

    // A row whose cell A holds no value is left out; a cell without a value leaves its field absent.
    static std::vector<DataInfo> fromSheet(const WorkbookSheet& sheet);
    // A line's missing fields stay absent; fields are texts as written.
    static std::vector<DataInfo> fromCsv(const std::vector<CsvReader::Line>& lines);
};
