#include "ui/info/theme/theme_option_card.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {
// The empty ring of a card not chosen, in the text colour: strong enough for 3:1 on the card's fill.
constexpr double unchosenRingOpacity = 0.6;
} // namespace

ThemeOptionCard::ThemeOptionCard(
    const QString& title, Icon icon, bool isSelected, std::function<void()> onTap, bool isDark, QWidget* parent)
    : QWidget(parent)
    , title_(title)
    , icon_(icon)
    , isSelected_(isSelected)
    , onTap_(std::move(onTap))
    , isDark_(isDark)
{
    setObjectName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(68);
    setAccessibleName(title);
}

void ThemeOptionCard::setState(bool isSelected, bool isDark)
{
    isSelected_ = isSelected;
    isDark_ = isDark;
    update();
}

void ThemeOptionCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()) && onTap_)
        onTap_();
}

void ThemeOptionCard::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && onTap_)
        onTap_();
    else
        QWidget::keyPressEvent(event);
}

QRectF ThemeOptionCard::cardBox() const
{
    return QRectF(rect()).adjusted(2, 1, -2, -5);
}

QRectF ThemeOptionCard::iconBox() const
{
    const QRectF card = cardBox();
    return QRectF(card.left() + 18, card.center().y() - 13, 26, 26);
}

QRectF ThemeOptionCard::textBox() const
{
    const QRectF card = cardBox();
    return QRectF(iconBox().right() + 16, card.top(), card.width() - 26 - 16 - 18 - 60, card.height());
}

QPointF ThemeOptionCard::markCenter() const
{
    const QRectF card = cardBox();
    return QPointF(card.right() - 18 - 13, card.center().y());
}

QFont ThemeOptionCard::titleFont() const
{
    return FontConstStyle::poppins(17, isSelected_ ? 700 : 500);
}

std::vector<PaintedContent::Text> ThemeOptionCard::paintedTexts() const
{
    return { { textBox().toAlignedRect(), title_, titleFont() } };
}

std::vector<QRect> ThemeOptionCard::paintedMarks() const
{
    const QPointF centre = markCenter();
    return { iconBox().toAlignedRect().adjusted(-2, -2, 2, 2),
        QRectF(centre - QPointF(15, 15), QSizeF(30, 30)).toAlignedRect() };
}

void ThemeOptionCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardBox();
    QPainterPath shape;
    shape.addRoundedRect(card, 18, 18);

    const QColor textColor = ColorConst::of(ColorRole::chooserText, isDark_);
    QColor foreground = textColor;
    if (isSelected_) {
        for (int i = 1; i <= 4; ++i) {
            QPainterPath shadow;
            shadow.addRoundedRect(card.translated(0, 3).adjusted(-i, -i + 1, i, i), 18 + i, 18 + i);
            // The glow fades outwards from a fifth of the brand blue.
            QColor glow = ColorConst::blueColor();
            glow.setAlpha(102 / (i * 2));
            painter.fillPath(shadow, glow);
        }
        QLinearGradient gradient(card.topLeft(), card.bottomRight());
        gradient.setColorAt(0, ColorConst::of(ColorRole::chosenCardStart, isDark_));
        gradient.setColorAt(1, ColorConst::of(ColorRole::chosenCardEnd, isDark_));
        painter.fillPath(shape, gradient);
        painter.setPen(QPen(ColorConst::blueColor(), 1.3));
        foreground = ColorConst::onBlueColor();
    } else {
        painter.fillPath(shape, ColorConst::of(ColorRole::unchosenCardFill, isDark_));
        QColor line = textColor;
        line.setAlphaF(textColor.alphaF() * 0.3);
        painter.setPen(QPen(line, 1.3));
    }
    painter.drawPath(shape);

    paintIcon(painter, iconBox(), foreground);

    painter.setPen(foreground);
    painter.setFont(titleFont());
    painter.drawText(textBox(), Qt::AlignVCenter | Qt::AlignLeft, title_);

    const QPointF mark = markCenter();
    if (isSelected_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColorConst::onBlueColor());
        painter.drawEllipse(mark, 13, 13);
        painter.setPen(QPen(ColorConst::blueColor(), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(
            QPolygonF({ mark + QPointF(-6, 0), mark + QPointF(-1.5, 4.5), mark + QPointF(6.5, -4.5) }));
    } else {
        QColor ring = textColor;
        ring.setAlphaF(textColor.alphaF() * unchosenRingOpacity);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(mark, 10, 10);
    }
}

void ThemeOptionCard::paintIcon(QPainter& painter, const QRectF& box, const QColor& color) const
{
    painter.save();
    const QPointF c = box.center();
    switch (icon_) {
    case Icon::sun:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(c, 6, 6);
        painter.setPen(QPen(color, 2.4, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 8; ++i) {
            const double a = qDegreesToRadians(45.0 * i);
            painter.drawLine(c + QPointF(9 * qCos(a), 9 * qSin(a)), c + QPointF(12.5 * qCos(a), 12.5 * qSin(a)));
        }
        break;
    case Icon::moon: {
        QPainterPath moon;
        moon.addEllipse(c, 11, 11);
        QPainterPath bite;
        bite.addEllipse(c + QPointF(6, -5), 9.5, 9.5);
        painter.fillPath(moon.subtracted(bite), color);
        break;
    }
    case Icon::settings: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        QPainterPath gear;
        for (int i = 0; i < 8; ++i) {
            QPainterPath tooth;
            tooth.addRoundedRect(QRectF(-2.8, -12.5, 5.6, 6), 1.2, 1.2);
            QTransform t;
            t.translate(c.x(), c.y());
            t.rotate(45.0 * i);
            gear.addPath(t.map(tooth));
        }
        gear.addEllipse(c, 8.5, 8.5);
        QPainterPath hole;
        hole.addEllipse(c, 3.8, 3.8);
        painter.drawPath(gear.simplified().subtracted(hole));
        break;
    }
    }
    painter.restore();
}

#include "moc_theme_option_card.cpp"
