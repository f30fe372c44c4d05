#pragma once

#include "platform/services/file_picker.h"
#include "platform/workbooks/workbook_writer.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The files the home screen's import tests hand to the picker, written into the test's folder.

// A stowage file of the containers (number, position), written for the picker to hand over.
inline FilePickerResult stowageFile(
    const QString& folder, const std::vector<std::pair<std::string, std::string>>& containers)
{
    std::string text = "UNB+UNOA:2+A+B+261201:0830+1'UNH+1+BAPLIE:D:95B:UN:SMDG22'";
    for (const auto& [number, position] : containers)
        text += "LOC+147+0" + position + "::5'MEA+WT++KGM:12000'LOC+9+NLRTM'LOC+11+SGSIN'EQD+CN+" + number
            + "+22G1+++5'";
    text += "UNT+6+1'UNZ+1+1'";
    const QString path = folder + "/next.edi";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.close();
    return FilePickerResult { { PlatformFile {
        path.toStdString(), "next.edi", static_cast<int64_t>(text.size()), {} } } };
}

inline FilePickerResult stowageFile(const QString& folder, const std::string& number, const std::string& position)
{
    return stowageFile(folder, { { number, position } });
}

// A file of these bytes, written for the picker to hand over.
inline FilePickerResult pickedFile(const QString& folder, const std::string& name, const std::string& bytes)
{
    const QString path = folder + "/" + QString::fromStdString(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    file.close();
    return FilePickerResult { { PlatformFile { path.toStdString(), name, static_cast<int64_t>(bytes.size()), {} } } };
}

// A container list of a header and these rows (number, position), as a spreadsheet program writes it.
inline std::string containerList(const std::vector<std::pair<std::string, std::string>>& containers)
{
    WorkbookWriter book;
    Worksheet& sheet = book.sheet("Sheet1");
    const char columns[] = "ABCDEFGHIJ";
    const char* header[] = { "No", "Cargo", "POL", "POD", "Container", "Weight", "Type", "Temp", "Position", "Class" };
    for (int column = 0; column < 10; ++column)
        sheet.setText(CellAddress(std::string(1, columns[column]) + "1"), header[column]);
    int line = 2;
    for (const auto& [number, position] : containers) {
        const std::string cells[] = { "1", "Bananas", "NLRTM", "SGSIN", number, "21.5", "45R1", "-18.0", position, "" };
        for (int column = 0; column < 10; ++column)
            sheet.setText(CellAddress(std::string(1, columns[column]) + std::to_string(line)), cells[column]);
        ++line;
    }
    const std::vector<char> bytes = book.saveToBytes();
    return std::string(bytes.begin(), bytes.end());
}
