#pragma once

#include "models/reefer_manifest_row.h"
#include "platform/workbooks/csv_reader.h"
#include "platform/workbooks/workbook_reader.h"

#include <string>
#include <string_view>
#include <vector>

// The rows of a reefer manifest, in file order, from a workbook's sheet or a CSV file's lines (the
// first row or line is a header). Columns A to J: container number (blanks and "-" removed), cargo,
// origin, destination, set point (as written), vent, humidity, CO2 and O2 (digits and "." only),
// controlled atmosphere. A row without a container number is left out.
class ReeferManifestRows {
public:
    static constexpr std::size_t columns = ReeferManifestRow::fieldCount;

    // A row whose cell A holds no value is left out; a cell without a value leaves its field absent.
    static std::vector<ReeferManifestRow> fromSheet(const WorkbookSheet& sheet);
    // The same, from the workbook's bytes: rows are made as the last sheet is read, so that neither the
    // sheet nor its XML is held whole. Errors as WorkbookReader::fromBytes.
    static std::vector<ReeferManifestRow> fromWorkbookBytes(std::string bytes, ZipLimits limits = {});
    // A line's missing fields stay absent; fields are texts as written.
    static std::vector<ReeferManifestRow> fromCsv(const std::vector<CsvReader::Line>& lines);
    // The same, read line by line from the file's bytes, so that no line is held longer than its row
    // is made; `noLines` tells a file without any line. Errors as CsvReader::parse.
    static std::vector<ReeferManifestRow> fromCsvBytes(std::string_view bytes, bool& noLines);
};
