#pragma once

#include <QRect>
#include <functional>

class QPainter;

// Large translucent or antialiased shapes (a dimmed window, a dialog's card and shadow) painted on the
// calling thread. Qt's raster engine hands a blend of more than about a hundred runs of pixels to the
// shared thread pool and waits for it: with the pool's threads busy with background work, or the
// machine loaded, the window's thread would stand still until they come round. These paint in pieces
// small enough to be blended where they are asked for, with the pixels of one paint.

// `paint` is called once per band of `area`, the painter clipped to it (within any clip it had); for
// shapes with one run a line, such as a rectangle.
void paintInBands(QPainter& painter, const QRect& area, const std::function<void()>& paint);

// A rounded rectangle in the painter's brush, without pen: the rows of its corners in thin bands, the
// straight rows between them as a rectangle.
void fillRoundedRect(QPainter& painter, const QRect& rect, int radius);
