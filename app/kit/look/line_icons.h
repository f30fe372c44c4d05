#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// Small line icons drawn in one colour, for fields, dialog headers and status pages.
class LineIcons {
public:
    enum class Shape { person, mail, message, update, checkCircle };
    // `shape` at `size` pixels square, drawn at twice that for high-density screens.
    static QPixmap pixmap(Shape shape, int size, const QColor& color);
};
