/*
 * Draws small line icons with QPainter at run time. Each shape is given on a 24 by 24 grid, and
 * one scale set before the switch maps that grid onto the pixmap, so a shape's numbers do not
 * depend on the requested size. A case may change the pen or brush freely, because nothing is
 * drawn after it.
 */
#include "ship/widgets/patrol_icons.h"

#include "kit/look/color_const.h"

#include <QPainter>
#include <QPainterPath>

namespace ship {

QIcon PatrolIcons::icon(Kind kind, const QColor& color, int size)
{
    // Twice the requested size each way, for sharp lines on dense displays: size 24 gives 48 by 48
    // pixels and a scale of 2.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Dividing by 24.0 keeps the fraction: size 20 gives 40 / 24.0, about 1.67, where whole
    // numbers would give 1.
    p.scale(size * 2 / 24.0, size * 2 / 24.0);
    QPen pen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case edit:
        p.drawPolygon(QPolygonF({ { 4, 20 }, { 4, 16 }, { 15, 5 }, { 19, 9 }, { 8, 20 } }));
        p.drawLine(QPointF(13, 7), QPointF(17, 11));
        break;
    case remove:
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawLine(QPointF(9, 6), QPointF(10, 3));
        p.drawLine(QPointF(10, 3), QPointF(14, 3));
        p.drawLine(QPointF(14, 3), QPointF(15, 6));
        p.drawPolyline(QPolygonF({ { 6, 6 }, { 7, 21 }, { 17, 21 }, { 18, 6 } }));
        p.drawLine(QPointF(10, 10), QPointF(10, 17));
        p.drawLine(QPointF(14, 10), QPointF(14, 17));
        break;
    case forward:
        p.drawPolyline(QPolygonF({ { 9, 5 }, { 16, 12 }, { 9, 19 } }));
        break;
    case info:
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 12), 10, 10);
        // The "i" lies on a disc filled with `color`, so it needs a pen of another colour to be
        // seen.
        p.setPen(QPen(ColorConst::onBlueColor(), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 11), QPointF(12, 17));
        p.drawPoint(QPointF(12, 7.5));
        break;
    case update: {
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arc runs from 30 to 330 degrees and leaves a 60-degree gap at the right.
        p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 300 * 16);
        p.drawPolyline(QPolygonF({ { 19, 3 }, { 19, 8 }, { 14, 8 } }));
        p.drawPolyline(QPolygonF({ { 12, 8 }, { 12, 12 }, { 15, 14 } }));
        break;
    }
    case route:
        p.drawEllipse(QPointF(6, 18), 2.5, 2.5);
        p.drawEllipse(QPointF(18, 6), 2.5, 2.5);
        p.drawPolyline(QPolygonF({ { 8.5, 18 }, { 14, 18 }, { 14, 12 }, { 10, 12 }, { 10, 6 }, { 15.5, 6 } }));
        break;
    case shield: {
        QPainterPath path;
        path.moveTo(12, 2.5);
        path.lineTo(20, 6);
        path.cubicTo(20, 14, 16, 19, 12, 21.5);
        path.cubicTo(8, 19, 4, 14, 4, 6);
        path.closeSubpath();
        p.drawPath(path);
        p.drawPolyline(QPolygonF({ { 8.5, 12 }, { 11, 14.5 }, { 15.5, 9.5 } }));
        break;
    }
    case visibility: {
        QPainterPath eye;
        eye.moveTo(2, 12);
        eye.cubicTo(6, 5, 18, 5, 22, 12);
        eye.cubicTo(18, 19, 6, 19, 2, 12);
        p.drawPath(eye);
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 12), 3, 3);
        break;
    }
    case importExport:
        p.drawLine(QPointF(8, 4), QPointF(8, 16));
        p.drawPolyline(QPolygonF({ { 4, 8 }, { 8, 4 }, { 12, 8 } }));
        p.drawLine(QPointF(16, 8), QPointF(16, 20));
        p.drawPolyline(QPolygonF({ { 12, 16 }, { 16, 20 }, { 20, 16 } }));
        break;
    }
    // The painter must let go of the pixmap before QIcon takes it; `p` itself lives until the
    // return.
    p.end();
    return QIcon(pixmap);
}

} // namespace ship
