/*
 * Turns asset keys into file paths and reads the files. Each lookup asks root() anew, so a changed
 * folder takes effect at once: the override wins, then the engine's folder, then the one beside
 * the program.
 */
#include "platform/settings/app_assets.h"

#include "engine/assets_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

QString& overrideRoot()
{
    static QString root;
    return root;
}

} // namespace

QString AppAssets::root()
{
    if (!overrideRoot().isEmpty())
        return overrideRoot();
    if (const QString engineAssets = engine::currentAssetsFolder(); !engineAssets.isEmpty())
        return engineAssets;
    return QDir(QCoreApplication::applicationDirPath()).filePath("data/app_assets");
}

void AppAssets::setRoot(const QString& folder)
{
    overrideRoot() = folder;
}

QString AppAssets::path(const QString& key)
{
    QString relative = key;
    // "assets/fonts/x.woff2" becomes "fonts/x.woff2"; a key without the prefix is used as it is.
    if (relative.startsWith("assets/"))
        relative = relative.mid(7);
    return QDir(root()).filePath(relative);
}

QByteArray AppAssets::load(const QString& key)
{
    QFile file(path(key));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("asset not found: " + key.toStdString());
    return file.readAll();
}
