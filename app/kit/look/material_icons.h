#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Icons of the bundled Material Icons font, looked up by their names ("email", "lock", "arrow_back"):
// the font turns each name into its glyph.
//
//   button->setIcon(MaterialIcons::icon("support_agent", ColorConst::blueColor()));
class MaterialIcons {
public:
    // Loads the bundled font once; false when it could not be loaded.
    static bool load();
    static QFont font(int pixelSize);
    // Whether `name` is one icon of the font (it shapes into exactly one glyph).
    static bool has(const QString& name);
    static QPixmap pixmap(const QString& name, const QColor& color, int pixelSize, qreal devicePixelRatio = 2.0);
    // The icon in `color`; a disabled icon is drawn at 38 % opacity.
    static QIcon icon(const QString& name, const QColor& color, int pixelSize = 24);
    // Paints the icon centred in `box`.
    static void paint(class QPainter& painter, const QRectF& box, const QString& name, const QColor& color);
};
