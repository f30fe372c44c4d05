/*
 * Draws outline icons into a transparent pixmap. Coordinates are fractions of the requested size,
 * so the same numbers serve any size, and the pen set before the switch is shared by all the
 * shapes.
 */
#include "kit/look/line_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QPixmap LineIcons::pixmap(Shape icon, int size, const QColor& color)
{
    QPixmap image(size * 2, size * 2); // drawn at twice the size for high-density screens
    // With this ratio the painter works in 0 to size: a 24-pixel icon has 48 by 48 real pixels but
    // is still drawn in coordinates up to 24.
    image.setDevicePixelRatio(2);
    // A new pixmap holds undefined pixels, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // Size 24 gives a line of 2; below 18 the floor of 1.5 holds, as at 16, where a twelfth would
    // be 1.33.
    const qreal line = qMax<qreal>(1.5, s / 12);
    painter.setPen(QPen(color, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (icon) {
    case Shape::person:
        painter.drawEllipse(QPointF(s / 2, s * 0.32), s * 0.17, s * 0.17);
        // Angles count in sixteenths of a degree. Only the upper half of the ellipse is drawn,
        // from 0.58 to 0.88 of the height; the full one would run past the bottom edge.
        painter.drawArc(QRectF(s * 0.18, s * 0.58, s * 0.64, s * 0.6), 0, 180 * 16);
        break;
    case Shape::mail: {
        const QRectF box(s * 0.12, s * 0.24, s * 0.76, s * 0.52);
        painter.drawRoundedRect(box, s * 0.06, s * 0.06);
        painter.drawPolyline(QPolygonF({ box.topLeft() + QPointF(s * 0.04, s * 0.05), QPointF(s / 2, s * 0.52),
            box.topRight() + QPointF(-s * 0.04, s * 0.05) }));
        break;
    }
    case Shape::message: {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(s * 0.12, s * 0.16, s * 0.76, s * 0.54), s * 0.08, s * 0.08);
        painter.drawPath(bubble);
        painter.drawPolyline(
            QPolygonF({ QPointF(s * 0.3, s * 0.7), QPointF(s * 0.26, s * 0.86), QPointF(s * 0.46, s * 0.7) }));
        for (qreal y : { 0.34, 0.5 })
            painter.drawLine(QPointF(s * 0.26, s * y), QPointF(s * 0.74, s * y));
        break;
    }
    case Shape::update: {
        const QRectF ring(s * 0.16, s * 0.16, s * 0.68, s * 0.68);
        // The arc runs from 30 to 330 degrees, leaving a gap of 60 at the right. The arrow's tip
        // below sits on its start.
        painter.drawArc(ring, 30 * 16, 300 * 16);
        const QPointF tip(s * 0.79, s * 0.33);
        painter.drawPolyline(
            QPolygonF({ tip + QPointF(-s * 0.16, -s * 0.02), tip, tip + QPointF(s * 0.02, -s * 0.16) }));
        painter.drawLine(QPointF(s / 2, s * 0.34), QPointF(s / 2, s * 0.54));
        painter.drawLine(QPointF(s / 2, s * 0.54), QPointF(s * 0.62, s * 0.62));
        break;
    }
    case Shape::checkCircle:
        painter.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
        painter.drawPolyline(
            QPolygonF({ QPointF(s * 0.3, s * 0.52), QPointF(s * 0.44, s * 0.66), QPointF(s * 0.7, s * 0.38) }));
        break;
    }
    return image;
}
