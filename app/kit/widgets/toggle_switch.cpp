/*
 * Draws an on/off switch whose knob slides between two ends. A change of the button's checked
 * state starts an animation that takes position_ towards 1 for on or 0 for off, and each step
 * repaints. Painting takes the colours and the knob's place from position_ but the knob's size
 * from isChecked(), so the size changes at once while the rest slides.
 */
#include "kit/widgets/toggle_switch.h"

#include "kit/look/color_const.h"
#include "kit/look/focus_ring.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {

constexpr QSize trackSize(52, 32);
constexpr int focusGap = 3;
constexpr int knobInset = 4;

} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QAbstractButton(parent)
    , slide_(new QVariantAnimation(this))
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    slide_->setDuration(slideMs);
    slide_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        position_ = value.toReal();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        slide_->stop();
        // Starts from where the knob is now, so a toggle in mid-slide turns back without a jump.
        slide_->setStartValue(position_);
        slide_->setEndValue(on ? 1.0 : 0.0);
        slide_->start();
    });
}

QSize ToggleSwitch::sizeHint() const
{
    // 52 x 32 plus 3 on each side gives 58 x 38. The focus ring needs that margin: it lies 2 px
    // outside the track and its pen adds 1 more.
    return trackSize + QSize(2 * focusGap, 2 * focusGap);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(QPointF(0, 0), QSizeF(trackSize))
                             .translated((width() - trackSize.width()) / 2.0, (height() - trackSize.height()) / 2.0);
    const qreal radius = track.height() / 2;
    const QColor on = ColorConst::blueColor();
    const QColor off = ColorConst::of(ColorRole::outline, this);
    QColor fill = on;
    // The blue lies over the plain fill, so at position_ 0.25 it covers at a quarter of its
    // strength.
    fill.setAlphaF(position_);
    painter.setPen(QPen(position_ > 0.5 ? on : off, 2));
    painter.setBrush(ColorConst::of(ColorRole::inputFill, this));
    painter.drawRoundedRect(track.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track.adjusted(1, 1, -1, -1), radius - 1, radius - 1);

    // On: the knob is 32 - 8 = 24 wide, travel is 52 - 8 - 24 = 20 and the centre is 4 + 12 + 20 =
    // 36 from the left. Off: the knob is 20 wide and its centre is at 14.
    const qreal knob = track.height() - 2 * knobInset - (isChecked() ? 0 : 4);
    const qreal travel = track.width() - 2 * knobInset - knob;
    const QPointF centre(track.left() + knobInset + knob / 2 + travel * position_, track.center().y());
    painter.setBrush(position_ > 0.5 ? ColorConst::onBlueColor() : off);
    painter.drawEllipse(centre, knob / 2, knob / 2);

    if (FocusRing::shown(this)) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ColorConst::of(ColorRole::focusMark, this), 2));
        painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
    }
    // Painted last, so that the veil covers the knob as well as the track.
    if (!isEnabled()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColorConst::of(ColorRole::disabledVeil, this));
        painter.drawRoundedRect(track, radius, radius);
    }
}

#include "moc_toggle_switch.cpp"
