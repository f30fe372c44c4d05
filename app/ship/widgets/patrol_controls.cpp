#include "ship/widgets/patrol_controls.h"

#include "kit/look/color_const.h"
#include "kit/widgets/button_text.h"
#include "kit/widgets/common_widget.h"
#include "kit/dialogs/navigator.h"
#include "ship/constant/patrol_styles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace ship {

namespace {
QIcon backArrow()
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ColorConst::onBlueColor(), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(12, 24), QPointF(36, 24));
    painter.drawPolyline(QPolygonF({ QPointF(24, 12), QPointF(12, 24), QPointF(24, 36) }));
    return QIcon(pixmap);
}
} // namespace

CustomAppBar::CustomAppBar(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    setObjectName("patrolAppBar");
    setFixedHeight(50);
    auto* back = new QToolButton;
    back->setIcon(backArrow());
    back->setIconSize(QSize(22, 22));
    back->setAutoRaise(true);
    back->setToolTip("Back");
    back->setStyleSheet("QToolButton { border: none; background: transparent; padding: 6px; }");
    back_ = back;
    connect(back_, &QAbstractButton::clicked, this, [this] {
        auto close = [self = QPointer<CustomAppBar>(this)] {
            if (self)
                if (Navigator* navigator = Navigator::of(self))
                    navigator->pop(true);
        };
        if (beforeClose_)
            beforeClose_(close);
        else
            close();
    });
    // The title is placed by placeTitle, over the whole bar, so it stays centred whatever the actions.
    title_ = new QLabel(title, this);
    title_->setObjectName("patrolAppBarTitle");
    title_->setAlignment(Qt::AlignCenter);
    title_->setStyleSheet(ButtonTxtStyle::buttonTextStyle().styleSheet());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 10, 0);
    layout->addWidget(back_);
    layout->addStretch(1);
    actions_ = new QHBoxLayout;
    actions_->setSpacing(6);
    layout->addLayout(actions_);
}

void CustomAppBar::addAction(QWidget* action)
{
    actions_->addWidget(action);
}

bool CustomAppBar::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize || event->type() == QEvent::Show)
        placeTitle();
    return handled;
}

void CustomAppBar::placeTitle()
{
    constexpr int gap = 8;
    const int left = back_->geometry().right() + 1 + gap;
    const QRect actions = actions_->geometry();
    const int right = (actions_->isEmpty() ? width() - layout()->contentsMargins().right() : actions.left()) - gap;
    const int room = qMax(0, right - left);
    const int wanted = qMin(title_->sizeHint().width(), room);
    const int x = qBound(left, (width() - wanted) / 2, right - wanted);
    title_->setGeometry(x, 0, wanted, height());
}

void CustomAppBar::setBeforeClose(std::function<void(std::function<void()>)> beforeClose)
{
    beforeClose_ = std::move(beforeClose);
}

void CustomAppBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorConst::blueColor());
}

CustomButton::CustomButton(const QString& text, const TextStyle& style, int height, QWidget* parent)
    : QPushButton(ButtonText::literal(text), parent)
{
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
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
    if (!on)
        tick.setAlphaF(0.55);
    painter.setPen(QPen(tick, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF o = circle.topLeft();
    painter.drawPolyline(QPolygonF({ o + QPointF(6, 11.5), o + QPointF(9.5, 15), o + QPointF(16, 7.5) }));
    painter.restore();
}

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
    if (width > 0)
        button->setFixedWidth(width);
    return button;
}

QVBoxLayout* PatrolPage::build(QWidget* page, CustomAppBar* appBar)
{
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, ColorConst::of(ColorRole::pageBackground, page));
    page->setPalette(palette);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(appBar);
    auto* centre = new QHBoxLayout;
    centre->setContentsMargins(12, 12, 12, 12);
    auto* body = new QWidget;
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
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    pages->addWidget(spinner);
    return pages;
}

} // namespace ship
