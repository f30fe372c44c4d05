#pragma once

#include <QImage>
#include <QString>

class QWidget;

// A picture of a workbook's first sheet as a spreadsheet program frames it: column letters, row
// numbers, the header row bold on a tinted band, every cell's text. Drawn in the look around `context`.
class SheetPicture {
public:
    // The picture of the workbook asset `assetKey`; a null image when the asset cannot be read.
    static QImage ofAsset(const QString& assetKey, const QWidget* context, qreal devicePixelRatio = 2.0);
};
