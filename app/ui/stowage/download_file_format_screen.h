#pragma once

#include "logic/stowage/import_format_templates.h"
#include "platform/core/lifetime.h"

#include <QWidget>
#include <string>

// "Download File Formats": five tiles that copy the import templates into the Documents folder under
// dated names, and unpack the example archive into a folder of its own there.
class DownloadFileFormatScreen : public QWidget {
    Q_OBJECT
public:
    explicit DownloadFileFormatScreen(QWidget* parent = nullptr);

    // Tiles 2 to 5: copies the tile's template byte for byte; the written path, or nothing on failure.
    void writeFile(const import_format_templates::Tile& tile);
    // Tile 1: unpacks the example archive, its folders flattened and blanks in names turned into "_".
    void extractZipFromAssets();

signals:
    // After every tile's action, with the path the dialog shows (empty when it failed).
    void written(const QString& path);

private:
    void showDownloadFileDialog(const std::string& path);
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
