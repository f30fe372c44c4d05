#pragma once

#include "support/python_runner.h"
#include "support/temp_folder.h"

#include <QFile>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// What openpyxl (an independent reader) reads from a workbook, as the lines of xlsx_describe.py:
// one line per cell, keyed by its address, and the sheet, merge, width and height lines.
struct SheetFacts {
    std::map<std::string, std::string> cells;
    std::vector<std::string> other;

    bool has(const std::string& line) const { return std::find(other.begin(), other.end(), line) != other.end(); }
    const std::string& cell(const std::string& address) const
    {
        static const std::string missing = "<no cell>";
        auto it = cells.find(address);
        return it == cells.end() ? missing : it->second;
    }
    bool cellHas(const std::string& address, const std::string& part) const
    {
        return cell(address).find(part) != std::string::npos;
    }

    // `sheetName` limits the facts to that sheet; without it the cells of all sheets share one map.
    static SheetFacts of(const std::vector<char>& workbookBytes, const std::string& sheetName = {})
    {
        TempFolder folder;
        const QString path = folder.path() + "/book.xlsx";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            ADD_FAILURE() << "cannot write " << path.toStdString();
        file.write(workbookBytes.data(), static_cast<qint64>(workbookBytes.size()));
        file.close();
        std::istringstream lines(runPythonScript("xlsx_describe.py",
            sheetName.empty() ? std::vector<std::string> { path.toStdString() }
                              : std::vector<std::string> { path.toStdString(), sheetName }));
        SheetFacts facts;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("cell ", 0) == 0) {
                const size_t end = line.find(' ', 5);
                facts.cells[line.substr(5, end - 5)] = line.substr(end + 1);
            } else {
                facts.other.push_back(line);
            }
        }
        return facts;
    }
};

// Each of `ranges` ("A1:B2") is a merged range of the sheet; a failure names the range.
inline void expectMerged(const SheetFacts& facts, std::initializer_list<const char*> ranges)
{
    for (const char* range : ranges)
        EXPECT_TRUE(facts.has(std::string("merge ") + range)) << range;
}
