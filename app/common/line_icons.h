#pragma once

#include <QColor>
#include <QIcon>

// Small line icons drawn in one colour, for fields and dialog headers.
class LineIcons {
public:
    static QIcon magnifier(const QColor& color);
    static QIcon cross(const QColor& color);
};
