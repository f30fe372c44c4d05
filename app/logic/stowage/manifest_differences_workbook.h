#pragma once

#include "platform/core/date_patterns.h"

#include <cstdint>
#include <string>
#include <vector>

struct DataInfo;

// The workbook of the manifest's set-temperature differences: a heading row and one row of 13
// cells per listed container.
class ManifestDifferencesWorkbook {
public:
    struct Row {
        // Where the row's container first occurs in the list, from 1: a container listed twice
        // carries the same number on both lines.
        int number = 0;
        // Columns B to M.
        std::vector<std::string> texts;
    };

    static const std::vector<std::string>& headings();
    static std::vector<Row> buildDifferencesDataRow(const std::vector<DataInfo>& differences);
    static std::vector<char> bytes(const std::vector<DataInfo>& differences);
    // "/Temp_Difference_excel_" + "dd-MM-yyyy" + "_" + epoch milliseconds + ".xlsx", under Downloads.
    static std::string fileName(const LocalDateTime& date, std::int64_t epochMilliseconds);
};
