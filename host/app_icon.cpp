/*
 * Draws the icon separately for each size and collects the pixmaps in one QIcon. Lengths are
 * fractions of the side, so the shape keeps its proportions.
 */
#include "host/app_icon.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace {

// A snowflake on a container-blue tile: the reefer officer's program.
QPixmap DrawIcon(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile(0.5, 0.5, side - 1.0, side - 1.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x4e, 0x79));
    painter.drawRoundedRect(tile, side * 0.18, side * 0.18);

    const QPointF centre = tile.center();
    const qreal arm = side * 0.34;
    QPen pen(QColor(0xe8, 0xf4, 0xfc), qMax(1.0, side * 0.07), Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    for (int i = 0; i < 6; ++i) {
        // The arms stand at 90, 150, 210 degrees and so on; the sine is negated because y grows
        // downwards, so the first points up.
        const qreal angle = qDegreesToRadians(60.0 * i + 90.0);
        const QPointF tip = centre + QPointF(qCos(angle), -qSin(angle)) * arm;
        painter.drawLine(centre, tip);
        // At 16 pixels an arm is about 5.4 long and a branch would be 1.7, too small to read.
        if (side >= 32) {
            const QPointF fork = centre + QPointF(qCos(angle), -qSin(angle)) * (arm * 0.62);
            for (qreal turn : { -40.0, 40.0 }) {
                const qreal branch = angle + qDegreesToRadians(turn);
                painter.drawLine(fork, fork + QPointF(qCos(branch), -qSin(branch)) * (arm * 0.32));
            }
        }
    }
    return pixmap;
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int side : { 256, 48, 32, 16 })
        icon.addPixmap(DrawIcon(side));
    return icon;
}
