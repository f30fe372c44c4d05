#include "kit/dialogs/loading_overlay.h"
#include "kit/look/color_const.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

LoadingOverlay::LoadingOverlay(QWidget* parent)
    : QWidget(parent)
    , timer_(new QTimer(this))
{
    setObjectName("loadingOverlay");
    setFocusPolicy(Qt::StrongFocus);
    timer_->setInterval(16);
    connect(timer_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + 6) % 360;
        update();
    });
    parent->installEventFilter(this);
    hide();
}

void LoadingOverlay::setBusy(bool busy)
{
    if (busy) {
        setGeometry(parentWidget()->rect());
        raise();
        show();
        setFocus();
        timer_->start();
    } else {
        timer_->stop();
        hide();
    }
}

LoadingOverlay* LoadingOverlay::find(const QWidget* screen)
{
    return screen ? screen->findChild<LoadingOverlay*>("loadingOverlay", Qt::FindDirectChildrenOnly) : nullptr;
}

LoadingOverlay* LoadingOverlay::setBusy(QWidget* screen, bool busy)
{
    LoadingOverlay* overlay = find(screen);
    if (!overlay) {
        if (!busy)
            return nullptr;
        overlay = new LoadingOverlay(screen);
    }
    overlay->setBusy(busy);
    return overlay;
}

bool LoadingOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded && isVisible())
            QTimer::singleShot(0, this, [this] { raise(); });
    }
    return false;
}

void LoadingOverlay::setMessage(const QString& message)
{
    message_ = message;
    update();
}

void LoadingOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), ColorConst::scrim());
    const int size = 40;
    QRectF arc((width() - size) / 2.0, (height() - size) / 2.0, size, size);
    if (!message_.isEmpty()) {
        const QFontMetrics metrics(font());
        const QRect textBox = metrics.boundingRect(QRect(0, 0, 260, 200), Qt::AlignCenter | Qt::TextWordWrap, message_);
        const QSizeF card(std::max(200, textBox.width() + 48), size + textBox.height() + 56);
        const QRectF cardRect(
            (width() - card.width()) / 2, (height() - card.height()) / 2, card.width(), card.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRoundedRect(cardRect, 12, 12);
        arc.moveTop(cardRect.top() + 20);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRectF(cardRect.left(), arc.bottom() + 12, cardRect.width(), textBox.height() + 4),
            Qt::AlignCenter | Qt::TextWordWrap, message_);
    }
    QPen pen(ColorConst::blueColor(), 4);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawArc(arc, -angle_ * 16, 270 * 16);
}

void LoadingOverlay::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void LoadingOverlay::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}
