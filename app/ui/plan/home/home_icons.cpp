/*
 * Paints icons at run time on transparent pixmaps, either from strokes on a 24 by 24 grid or from
 * a text character. Both ways paint at twice the requested size and then give the pixmap a device
 * pixel ratio of 2, so the icon keeps its logical size and has detail for dense screens.
 */
#include "ui/plan/home/home_icons.h"

#include "kit/look/color_const.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon HomeIcons::drawn(Shape shape, const QColor& color, int size)
{
    const int scale = 2;
    QPixmap pixmap(size * scale, size * scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 24-unit grid to the real pixels, pen width included: size 36 gives 72 pixels and a
    // factor of 3, so x = 21 lands on 63.
    painter.scale(scale * size / 24.0, scale * size / 24.0);
    QPen pen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    switch (shape) {
    case Shape::menu:
        for (int y : { 6, 12, 18 })
            painter.drawLine(QPointF(3, y), QPointF(21, y));
        break;
    case Shape::zoomIn:
    case Shape::zoomOut:
        painter.drawEllipse(QPointF(12, 12), 9, 9);
        painter.drawLine(QPointF(7.5, 12), QPointF(16.5, 12));
        if (shape == Shape::zoomIn)
            painter.drawLine(QPointF(12, 7.5), QPointF(12, 16.5));
        break;
    case Shape::search:
        painter.drawEllipse(QPointF(10, 10), 6, 6);
        painter.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        break;
    case Shape::info:
        painter.drawEllipse(QPointF(12, 12), 9, 9);
        painter.drawLine(QPointF(12, 11), QPointF(12, 17));
        // The pen's round cap turns this single point into a round dot.
        painter.drawPoint(QPointF(12, 7.5));
        break;
    case Shape::forward:
        painter.drawPolyline(QPolygonF({ QPointF(9, 6), QPointF(15, 12), QPointF(9, 18) }));
        break;
    case Shape::person:
        painter.setBrush(color);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(12, 8), 4, 4);
        // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse,
        // from y = 13 to 20; the lower half would leave the grid.
        painter.drawPie(QRectF(4, 13, 16, 14), 0, 180 * 16);
        break;
    case Shape::wavingHand: {
        painter.setBrush(ColorConst::of(ColorRole::welcomeHandFill, nullptr));
        painter.setPen(QPen(color, 1));
        painter.drawRoundedRect(QRectF(6, 8, 11, 12), 4, 4);
        // Fingers start 2.8 apart and are 2.6 wide, leaving narrow gaps; the first starts at y =
        // 5, the others at 2, and all reach into the palm.
        for (int finger = 0; finger < 4; ++finger)
            painter.drawRoundedRect(QRectF(6 + finger * 2.8, 2 + (finger == 0 ? 3 : 0), 2.6, 9), 1.3, 1.3);
        painter.drawRoundedRect(QRectF(15, 10, 6, 2.6), 1.3, 1.3);
        break;
    }
    }
    painter.end();
    // Set only after painting: with the ratio already in place the painter would scale by two
    // itself and draw everything too large.
    pixmap.setDevicePixelRatio(scale);
    return QIcon(pixmap);
}

QIcon HomeIcons::symbol(const QString& character, const QColor& color, int size)
{
    const int scale = 2;
    QPixmap pixmap(size * scale, size * scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font("DejaVu Sans");
    // Three quarters of the pixmap's height, multiplied before dividing to limit rounding: size 24
    // gives 36 of 48 pixels.
    font.setPixelSize(size * scale * 3 / 4);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, character);
    painter.end();
    pixmap.setDevicePixelRatio(scale);
    return QIcon(pixmap);
}
