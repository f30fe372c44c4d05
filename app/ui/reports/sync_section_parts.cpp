/*
 * Makes the pair of buttons and fetches the bytes of a picked workbook, turning an empty one into
 * an exception.
 */
#include "ui/reports/sync_section_parts.h"

#include "logic/stowage/import_file_pick.h"
#include "platform/workbooks/import_file_read.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <stdexcept>

namespace SyncSectionParts {

Buttons buttons(const QString& exportName, const QString& importText, const QString& importName)
{
    // Nothing has a parent yet; the buttons get theirs once the caller adds the row to a widget's
    // layout.
    Buttons made { new QHBoxLayout, new QPushButton("Export to excel"), new QPushButton(importText) };
    made.row->setSpacing(12);
    made.exportButton->setObjectName(exportName);
    made.importButton->setObjectName(importName);
    for (QPushButton* button : { made.exportButton, made.importButton }) {
        button->setMinimumHeight(44);
        made.row->addWidget(button, 1);
    }
    return made;
}

bool isWorkbookName(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    // Without a dot the whole name is compared, so "xlsx" passes, as does "A.XLSX", while
    // "a.xlsx.bak" does not.
    const QString extension = QString::fromStdString(dot == std::string::npos ? name : name.substr(dot + 1)).toLower();
    return extension == "xlsx" || extension == "xlsm";
}

std::string pickedBytes(const std::string& path, const std::optional<std::vector<char>>& given)
{
    // Bytes that were given win even when empty: the file is then not read, and the check below
    // throws.
    std::string bytes = given ? std::string(given->begin(), given->end()) : readImportFile(path, "Cannot read " + path + ": ");
    if (bytes.empty())
        throw EmptyImportFile(QFileInfo(QString::fromStdString(path)).fileName().toStdString());
    return bytes;
}

} // namespace SyncSectionParts
