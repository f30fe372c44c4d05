/*
 * Supplies the shared pieces of the patrol screens: title bar, button, round check, edit field and
 * page frame. A screen calls PatrolPage::build with its bar, fills the column it gets back, and
 * may put a loadingPages stack in it. Widgets made here without a parent get one when they are put
 * into a layout.
 */
#include "ship/widgets/patrol_controls.h"

#include "kit/dialogs/loading_overlay.h"
#include "kit/dialogs/navigator.h"
#include "kit/look/color_const.h"
#include "kit/widgets/button_text.h"
#include "kit/widgets/common_widget.h"
#include "ship/constant/patrol_styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace ship {

CustomAppBar::CustomAppBar(const QString& title, QWidget* parent)
    : CommonWidgetAppBar(title, false, parent)
{
    setBackAction([this] {
        if (!beforeClose_) {
            // Without a navigator around the bar, the arrow does nothing.
            if (Navigator* navigator = Navigator::of(this))
                navigator->goBack(true);
            return;
        }
        // As goBack: a busy page keeps the officer. The wind-up ends later, when another page may lie on
        // top, so the bar's own page closes itself then.
        if (LoadingOverlay::isBusyWithin(Navigator::pageOf(this)))
            return;
        // The closing step is handed over as a callback and the page stays open until it is
        // called. The guarded pointer is needed because the bar may be gone by then.
        beforeClose_([self = QPointer<CustomAppBar>(this)] {
            if (self)
                Navigator::closePage(self, true);
        });
    });
}

void CustomAppBar::setBeforeClose(std::function<void(std::function<void()>)> beforeClose)
{
    beforeClose_ = std::move(beforeClose);
}

CustomButton::CustomButton(const QString& text, const TextStyle& style, int height, QWidget* parent)
    : QPushButton(ButtonText::literal(text), parent)
{
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    // The first arg call fills %1 to %3 and the second fills %4, which stands twice. Least and
    // greatest height are both set so that the style sheet holds the button to the given height.
    setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: none; border-radius: 10px; padding: 0 12px; "
                       "min-height: %4px; max-height: %4px; %2 }"
                       "QPushButton:pressed { background: %3; }")
            .arg(ColorConst::blueColor().name(), style.styleSheet(), ColorConst::blueColor().darker(120).name())
            .arg(height));
}

void paintRoundCheck(QPainter& painter, const QRectF& circle, bool on)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ColorConst::of(ColorRole::patrolCheckBorder, nullptr), 2));
    painter.setBrush(on ? QBrush(ColorConst::of(ColorRole::patrolChecked, nullptr)) : QBrush(Qt::NoBrush));
    painter.drawEllipse(circle);
    QColor tick = ColorConst::of(on ? ColorRole::patrolCheckTick : ColorRole::patrolCheckBorder, nullptr);
    // The unticked mark keeps the border's colour but is partly see-through, which makes it
    // fainter than the ring.
    if (!on)
        tick.setAlphaF(0.55);
    painter.setPen(QPen(tick, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Only the corner of the circle is used and the tick's offsets are fixed for 22 points across.
    // A circle of another size would get a tick out of place.
    const QPointF o = circle.topLeft();
    painter.drawPolyline(QPolygonF({ o + QPointF(6, 11.5), o + QPointF(9.5, 15), o + QPointF(16, 7.5) }));
    painter.restore();
}

// The caller has to place the field, as it has no parent yet. Focus is therefore asked for by a
// queued call, which runs once control is back in the event loop; it is dropped if the field is
// destroyed first.
QLineEdit* Utils::showEditField(const QString& hint, const QString& text)
{
    auto* field = new QLineEdit(text);
    field->setPlaceholderText(hint);
    field->setMinimumHeight(44);
    field->setObjectName("patrolEditField");
    // Sentence capitalisation belongs to on-screen keyboards; a desktop keyboard types as it is.
    QMetaObject::invokeMethod(
        field, [field] { field->setFocus(); }, Qt::QueuedConnection);
    return field;
}

CustomButton* PatrolRowButton::rowButton(int width)
{
    auto* button = new CustomButton("Export to Excel", ViewScreenStyle::viewSStyle(), 45);
    // Zero or a negative width leaves the button's width to its layout.
    if (width > 0)
        button->setFixedWidth(width);
    return button;
}

QVBoxLayout* PatrolPage::build(QWidget* page, CustomAppBar* appBar)
{
    // A plain child widget does not paint its Window colour unless this is on, so the background
    // set below depends on it.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, ColorConst::of(ColorRole::pageBackground, page));
    page->setPalette(palette);
    // This becomes the page's own layout, so the page must not have one yet.
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(appBar);
    auto* centre = new QHBoxLayout;
    centre->setContentsMargins(12, 12, 12, 12);
    auto* body = new QWidget;
    // The leading :: picks the CommonWidget of the kit; inside this namespace the bare name can
    // mean the patrol module's comparison class.
    const ::CommonWidget::WidthBounds bounds = ::CommonWidget::containerSize();
    body->setMinimumWidth(bounds.minWidth);
    body->setMaximumWidth(bounds.maxWidth);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(CustomButton::addVerticalSpace);
    centre->addWidget(body, 1);
    outer->addLayout(centre, 1);
    return column;
}

QLabel* PatrolPage::label(const QString& text, const TextStyle& style)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(style.styleSheet());
    return label;
}

QStackedLayout* PatrolPage::loadingPages(QVBoxLayout* column)
{
    auto* holder = new QWidget;
    auto* pages = new QStackedLayout(holder);
    column->addWidget(holder, 1);
    auto* spinner = new QProgressBar;
    // An equal minimum and maximum makes Qt show a busy bar without a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    // The first page added becomes the current one, so the busy bar shows until the screen
    // switches to its own page.
    pages->addWidget(spinner);
    return pages;
}

} // namespace ship

#include "moc_patrol_controls.cpp"
