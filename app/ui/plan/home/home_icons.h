#pragma once

#include <QColor>
#include <QIcon>

// The home screen's small icons, drawn here so the program needs no icon font.
class HomeIcons {
public:
    enum class Shape { menu, zoomIn, zoomOut, search, info, forward, person, wavingHand };

    // The strokes in `color`; the waving hand is filled with its own colour and outlined in `color`.
    static QIcon drawn(Shape shape, const QColor& color, int size = 24);
    // A symbol character drawn as an icon (the drawer's tiles).
    static QIcon symbol(const QString& character, const QColor& color, int size = 24);
};
