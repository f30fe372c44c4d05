/*
 * Works out each folder anew on every call, asks for its creation and returns the cleaned path as
 * UTF-8. The system variant starts from Qt's locations, the fixed one from a given root.
 * Application support takes its own route through owner_only, which narrows the folder to the
 * user's rights.
 */
#include "platform_base/standard_folders.h"
#include "platform_base/owner_only.h"
#include "platform_base/service_locator.h"
#include "platform_base/version_info.h"

#include <QDir>
#include <QStandardPaths>

namespace {

std::string ensured(const QString& path)
{
    QDir().mkpath(path);
    return QDir::cleanPath(path).toStdString();
}

// The stores, the settings and the mails of the embedded account service live here: the user's alone.
std::string ensuredPrivate(const QString& path)
{
    // Cleaning drops a trailing slash, with which lstat in owner_only::folder would follow a link
    // instead of seeing it.
    const std::string clean = QDir::cleanPath(path).toStdString();
    owner_only::folder(clean);
    return clean;
}

QString location(QStandardPaths::StandardLocation kind, const char* fallbackName)
{
    QString path = QStandardPaths::writableLocation(kind);
    if (path.isEmpty())
        path = QDir::home().filePath(fallbackName);
    return path;
}

} // namespace

const StandardFolders& StandardFolders::instance()
{
    // Built only when nothing is registered under StandardFolders, so a FixedStandardFolders put
    // there earlier wins.
    return ServiceLocator::findOr<StandardFolders>([] { return std::make_shared<SystemStandardFolders>(); });
}

std::string SystemStandardFolders::documents() const
{
    return ensured(location(QStandardPaths::DocumentsLocation, "Documents"));
}

std::string SystemStandardFolders::applicationSupport() const
{
    const QString base = location(QStandardPaths::GenericDataLocation, ".local/share");
    const VersionInfo& version = VersionInfo::current();
    // With base /home/u/.local/share, company A and product B this gives /home/u/.local/share/A/B;
    // only B is narrowed, while a missing A is made as a parent with the ordinary mode.
    return ensuredPrivate(QDir(base).filePath(
        QString::fromStdString(version.companyName) + "/" + QString::fromStdString(version.productName)));
}

std::string SystemStandardFolders::temporary() const
{
    return ensured(QDir::tempPath());
}

std::string SystemStandardFolders::downloads() const
{
    return ensured(location(QStandardPaths::DownloadLocation, "Downloads"));
}

FixedStandardFolders::FixedStandardFolders(std::string root)
    : root_(std::move(root))
{
}

std::string FixedStandardFolders::under(const char* name) const
{
    return ensured(QDir(QString::fromStdString(root_)).filePath(name));
}

std::string FixedStandardFolders::documents() const
{
    return under("Documents");
}
std::string FixedStandardFolders::applicationSupport() const
{
    // Bypasses under(), which would create the folder with the ordinary mode.
    return ensuredPrivate(QDir(QString::fromStdString(root_)).filePath("Support"));
}
std::string FixedStandardFolders::temporary() const
{
    return under("Temp");
}
std::string FixedStandardFolders::downloads() const
{
    return under("Downloads");
}
