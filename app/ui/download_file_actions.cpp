/*
 * Keeps one replaceable handler for opening and sharing files, and implements the desktop one
 * through the system's URL opener.
 */
#include "ui/download_file_actions.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

// Created on first use and returned by reference, so setInstance() can swap the held pointer
// itself.
std::shared_ptr<DownloadFileActions>& current()
{
    static std::shared_ptr<DownloadFileActions> actions = std::make_shared<SystemDownloadFileActions>();
    return actions;
}

} // namespace

DownloadFileActions& DownloadFileActions::instance()
{
    return *current();
}

void DownloadFileActions::setInstance(std::shared_ptr<DownloadFileActions> actions)
{
    // A null argument brings the system handler back. References taken from instance() earlier do
    // not keep the replaced object alive.
    current() = actions ? std::move(actions) : std::make_shared<SystemDownloadFileActions>();
}

void SystemDownloadFileActions::openFile(const std::string& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void SystemDownloadFileActions::shareFile(const std::string& path)
{
    // For "/data/out/report.txt" this opens "/data/out".
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absolutePath()));
}
