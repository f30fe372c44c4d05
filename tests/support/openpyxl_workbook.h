#pragma once

#include "platform/workbooks/workbook_reader.h"
#include "support/python_runner.h"
#include "support/temp_folder.h"

#include <QFile>
#include <nlohmann/json.hpp>
#include <string>

// Workbooks written by openpyxl (an independent writer) from a JSON list of sheets, each
// {"name", "rows": [[value or null]]}: numbers stay number cells, a null leaves the cell out.
inline std::string openpyxlWorkbook(const nlohmann::json& sheets)
{
    TempFolder folder;
    const std::string path = (folder.path() + "/input.xlsx").toStdString();
    runPythonScript("spares_workbook_tool.py", { "make", path }, nlohmann::json { { "sheets", sheets } }.dump());
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "openpyxl wrote no workbook";
    return file.readAll().toStdString();
}

// Such a workbook, as the imports read it.
inline WorkbookReader lastSheetOf(const nlohmann::json& sheets)
{
    return WorkbookReader::fromBytes(openpyxlWorkbook(sheets));
}

// Writes bytes to a file, for a picker to hand over.
inline void writeFileBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}
