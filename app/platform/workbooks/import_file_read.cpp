#include "platform/workbooks/import_file_read.h"

#include "platform/workbooks/workbook_reader.h"

#include <QFile>
#include <QString>

std::string readImportFile(const std::string& path, const std::string& errorPrefix)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(errorPrefix + file.errorString().toStdString());
    if (static_cast<std::uintmax_t>(file.size()) > maximumImportFileSize)
        throw ImportFileTooLarge();
    const QByteArray bytes = file.read(static_cast<qint64>(maximumImportFileSize) + 1);
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(errorPrefix + file.errorString().toStdString());
    // A file that grew after its size was taken, or one without a size (a pipe), is held to the limit too.
    if (static_cast<std::uintmax_t>(bytes.size()) > maximumImportFileSize)
        throw ImportFileTooLarge();
    return bytes.toStdString();
}

std::string pleaseSelectValidFile(const std::string& reason)
{
    if (reason.empty() || reason == pleaseSelectValidFileText)
        return pleaseSelectValidFileText;
    // Appended in place: GCC 12 takes the temporary of `text + "\n" + reason` for too short (-Warray-bounds).
    std::string text(pleaseSelectValidFileText);
    text += '\n';
    text += reason;
    return text;
}

std::string wrongFileTypeText(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    const bool oldWorkbook
        = dot != std::string::npos && QString::fromStdString(fileName.substr(dot + 1)).toLower() == "xls";
    return oldWorkbook ? pleaseSelectValidFile(WorkbookReader::notAWorkbookText(WorkbookReader::oldWorkbookKind))
                       : pleaseSelectValidFileText;
}
