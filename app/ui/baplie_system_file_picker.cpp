/*
 * Asks the user for one existing file in a blocking dialog and gives its bare name and its path,
 * or an empty list if the dialog is cancelled.
 */
#include "ui/baplie_system_file_picker.h"

#include <QFileDialog>
#include <QFileInfo>

FilePickResult BaplieSystemFilePicker::pickFile(const std::vector<std::string>& extensions)
{
    QStringList patterns;
    for (const std::string& extension : extensions) {
        const QString e = QString::fromStdString(extension);
        // Both cases are listed for filters that match case: "edi" gives "*.edi *.EDI".
        patterns << "*." + e.toLower() << "*." + e.toUpper();
    }
    const QString filter = "Stowage files (" + patterns.join(' ') + ");;All files (*)";
    FilePickResult result;
    const QString path = QFileDialog::getOpenFileName(parent_, "Select baplie file", QString(), filter);
    if (!path.isEmpty())
        result.files.push_back({ QFileInfo(path).fileName().toStdString(), path.toStdString() });
    return result;
}
