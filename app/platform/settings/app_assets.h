#pragma once

#include <QByteArray>
#include <QString>

// Files that come with the application, named by their asset key ("assets/fonts/x.woff2"). They lie in
// the engine's asset folder (<program folder>/data/app_assets).
class AppAssets {
public:
    // The file of an asset key (the leading "assets/" is the folder itself).
    static QString path(const QString& key);
    // The whole asset; throws std::runtime_error when it is missing or unreadable.
    static QByteArray load(const QString& key);
    // Tests point the asset folder elsewhere; an empty folder restores the default.
    static void setRoot(const QString& folder);
    static QString root();
};
