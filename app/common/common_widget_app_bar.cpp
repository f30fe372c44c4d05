/*
 * Draws a blue title bar with a back button and wires that button to the navigator. The
 * constructor builds the button and title into one row, and paintEvent() fills the bar behind
 * them. The arrow is painted in code, so it needs no image file.
 */
#include "common/common_widget_app_bar.h"

#include "platform/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>

namespace {

// Draws at 48 by 48 pixels, twice the 24 by 24 icon size set on the button, which leaves detail
// for dense screens. The shaft and both strokes of the head meet at (12, 24).
QIcon backArrow()
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(12, 24), QPointF(36, 24));
    painter.drawPolyline(QPolygonF({ QPointF(24, 12), QPointF(12, 24), QPointF(24, 36) }));
    return QIcon(pixmap);
}

} // namespace

CommonWidgetAppBar::CommonWidgetAppBar(const QString& title, bool centerTitle, QWidget* parent)
    : QWidget(parent)
    , title_(new QLabel(title))
    , back_(new QToolButton)
{
    setObjectName("appBar");
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(56);
    title_->setObjectName("appBarTitle");
    title_->setStyleSheet("color: white; font-size: 20px; font-weight: 600;");
    back_->setIcon(backArrow());
    back_->setIconSize(QSize(24, 24));
    back_->setAutoRaise(true);
    back_->setToolTip("Back");
    back_->setStyleSheet("QToolButton { border: none; background: transparent; padding: 8px; }"
                         "QToolButton:hover { background: rgba(255, 255, 255, 40); border-radius: 20px; }");
    // The navigator is looked up at the click and not in the constructor, when the bar may not yet
    // sit inside a page. If none is found, the click does nothing.
    connect(back_, &QToolButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->pop();
    });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 16, 0);
    // Adding the button and the title to this layout makes the bar their parent, so they are
    // deleted with it.
    layout->addWidget(back_);
    if (centerTitle) {
        title_->setAlignment(Qt::AlignCenter);
        layout->addWidget(title_, 1);
        // Keeps as much room on the right as the button takes on the left, so the title is centred
        // on the bar and not just on the space beside the button.
        layout->addSpacing(back_->sizeHint().width());
    } else {
        layout->addWidget(title_, 1);
    }
}

void CommonWidgetAppBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xFF0077B6));
    // The elevation-1 shadow line under the bar.
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(0, 0, 0, 40));
}
