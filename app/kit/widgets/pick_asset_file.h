#pragma once

#include "platform/services/file_picker.h"

#include <QFuture>
#include <QString>

// Turns a file of the application's assets into the result the file picker gives, so the first-run
// sample import can use the ordinary import code. The copy goes to a private folder of this run
// inside the temporary folder; picking the same asset again replaces the copy.
class PickAssetFile {
public:
    static QFuture<FilePickerResult> pickExcelFIle(const QString& assetPath);
};
