/*
 * Draws two line icons, a magnifying glass and a cross, in the caller's colour: each function
 * strokes its shape on a transparent pixmap and wraps the result in a QIcon.
 */
#include "common/line_icons.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int canvas = 40;

QPixmap blankCanvas()
{
    QPixmap pixmap(canvas, canvas);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPen linePen(const QColor& color)
{
    return QPen(color, 3.5, Qt::SolidLine, Qt::RoundCap);
}

} // namespace

QIcon LineIcons::magnifier(const QColor& color)
{
    QPixmap pixmap = blankCanvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(linePen(color));
    // The circle's centre is 17 and its radius 9, so the handle starts on its rim: 17 + 9 × 0.707
    // ≈ 23.4.
    painter.drawEllipse(QRectF(8, 8, 18, 18));
    painter.drawLine(QPointF(23.5, 23.5), QPointF(32, 32));
    return QIcon(pixmap);
}

QIcon LineIcons::cross(const QColor& color)
{
    QPixmap pixmap = blankCanvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(linePen(color));
    painter.drawLine(QPointF(11, 11), QPointF(29, 29));
    painter.drawLine(QPointF(29, 11), QPointF(11, 29));
    return QIcon(pixmap);
}
