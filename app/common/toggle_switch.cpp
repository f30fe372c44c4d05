/*
 * Paints a sliding switch over QAbstractButton, which holds the checked state and flips it on a
 * click or Space; painting only reads that state, so there is no second copy to keep in step.
 */
#include "common/toggle_switch.h"

#include "common/color_const.h"

#include <QPainter>

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::StrongFocus);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(2, 5, -2, -5);
    const qreal radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? ColorConst::blueColor().lighter(150) : ColorConst::greyColor(this));
    painter.drawRoundedRect(track, radius, radius);
    const qreal knob = height() - 6.0;
    // At the fixed 46 by 28 size the knob is 22 across, so its left edge goes from 3 when off to
    // 21 when on.
    const qreal x = isChecked() ? width() - knob - 3.0 : 3.0;
    painter.setBrush(isChecked() ? ColorConst::blueColor() : ColorConst::switchKnobColor(this));
    painter.drawEllipse(QRectF(x, 3, knob, knob));
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ColorConst::blueColor(), 1, Qt::DotLine));
        painter.drawRoundedRect(track.adjusted(-1, -1, 1, 1), radius, radius);
    }
}
