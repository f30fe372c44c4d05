/*
 * Chooses the folder a file dialog starts in and remembers the last pick, in memory only.
 */
#include "plugins/file_selector/dialog_start_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString DialogStartFolder::folder() const
{
    // Checked on each call, because the remembered folder may have been deleted or unmounted
    // since.
    if (!last_.isEmpty() && QFileInfo(last_).isDir())
        return last_;
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (!downloads.isEmpty() && QFileInfo(downloads).isDir())
        return downloads;
    return QDir::homePath();
}

QString DialogStartFolder::savePath(const QString& suggestedName) const
{
    if (QFileInfo(suggestedName).isAbsolute())
        return suggestedName;
    return QDir(folder()).filePath(suggestedName);
}

void DialogStartFolder::rememberFile(const QString& path)
{
    if (!path.isEmpty())
        last_ = QFileInfo(path).absolutePath();
}

void DialogStartFolder::rememberFolder(const QString& path)
{
    // The picked folder itself is kept: absolutePath would turn "/a/b" into its parent "/a".
    if (!path.isEmpty())
        last_ = QFileInfo(path).absoluteFilePath();
}
