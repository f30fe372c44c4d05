#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

class QHBoxLayout;
class QPushButton;

// What the two sections of "Sync temp & spares" share: their pair of buttons and the reading of the
// picked exchange workbook.
namespace SyncSectionParts {

// "Export to excel" and the section's import button, side by side, equally wide.
struct Buttons {
    QHBoxLayout* row;
    QPushButton* exportButton;
    QPushButton* importButton;
};
Buttons buttons(const QString& exportName, const QString& importText, const QString& importName);

// Whether the picked file's name ends in a workbook's extension ("xlsx" or "xlsm", any case).
bool isWorkbookName(const std::string& name);

// The picked file's bytes: those the picker handed over, else the file's own (off the UI thread).
// Throws with the reason when the file cannot be read, and with emptyImportFileText when it is empty.
std::string pickedBytes(const std::string& path, const std::optional<std::vector<char>>& given);

} // namespace SyncSectionParts
