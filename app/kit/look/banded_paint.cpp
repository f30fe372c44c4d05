#include "kit/look/banded_paint.h"

#include <QPainter>
#include <algorithm>

namespace {

// The engine shares a blend out from 96 runs. A line of a rectangle is one run; a line through the
// rounded corners of a large card up to about twenty.
constexpr int flatBandHeight = 64;
constexpr int cornerBandHeight = 4;

void inBands(QPainter& painter, const QRect& area, int bandHeight, const std::function<void()>& paint)
{
    for (int top = area.top(); top <= area.bottom(); top += bandHeight) {
        painter.save();
        painter.setClipRect(QRect(area.left(), top, area.width(), std::min(bandHeight, area.bottom() + 1 - top)),
            painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        paint();
        painter.restore();
    }
}

} // namespace

void paintInBands(QPainter& painter, const QRect& area, const std::function<void()>& paint)
{
    inBands(painter, area, flatBandHeight, paint);
}

void fillRoundedRect(QPainter& painter, const QRect& rect, int radius)
{
    // Narrower or lower than its two corners, the card's corners meet (and are drawn flattened).
    if (rect.height() <= 2 * radius || rect.width() < 2 * radius) {
        inBands(painter, rect, cornerBandHeight, [&] { painter.drawRoundedRect(QRectF(rect), radius, radius); });
        return;
    }
    // A short card of the same width and corners has the same top and bottom rows, and far fewer lines
    // to trace for each band.
    const QRectF top(rect.left(), rect.top(), rect.width(), 2 * radius);
    const QRectF bottom(rect.left(), rect.bottom() + 1 - 2 * radius, rect.width(), 2 * radius);
    const QBrush brush = painter.brush();
    inBands(painter, QRect(rect.left(), rect.top(), rect.width(), radius), cornerBandHeight,
        [&] { painter.drawRoundedRect(top, radius, radius); });
    inBands(painter, QRect(rect.left(), rect.top() + radius, rect.width(), rect.height() - 2 * radius), flatBandHeight,
        [&] { painter.fillRect(rect, brush); });
    inBands(painter, QRect(rect.left(), rect.bottom() + 1 - radius, rect.width(), radius), cornerBandHeight,
        [&] { painter.drawRoundedRect(bottom, radius, radius); });
}
