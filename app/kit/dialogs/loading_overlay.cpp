/*
 * Shields a screen while work runs, with one overlay per screen, found again by object name. The
 * static setBusy() finds or makes it; the member setBusy() then sizes, raises and shows it and
 * starts the timer. Each tick advances angle_ and repaints the arc's area, which painting and
 * spinnerArea() both take from placement(). An event filter on the parent keeps the overlay at
 * full size and above children added later.
 */
#include "kit/dialogs/loading_overlay.h"
#include "kit/look/banded_paint.h"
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
        // 6 degrees every 16 ms make a full turn in 60 steps, about 960 ms.
        angle_ = (angle_ + 6) % 360;
        // Only the spinner turns: a repaint of the whole dimmed screen at every step would keep the
        // window's thread painting (and waiting for the painting helpers on a busy machine).
        update(spinnerArea());
    });
    parent->installEventFilter(this);
    hide();
}

void LoadingOverlay::setBusy(bool busy)
{
    if (busy) {
        // The constructor sets no geometry, so the first use takes the parent's size here.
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
    // Direct children only, so the overlay of a nested part is not taken for the screen's own.
    return screen ? screen->findChild<LoadingOverlay*>("loadingOverlay", Qt::FindDirectChildrenOnly) : nullptr;
}

bool LoadingOverlay::isBusyWithin(const QWidget* area)
{
    if (!area)
        return false;
    // Shown, not visible: a busy page under a pushed one, or a busy part of a page scrolled away, still works.
    const QList<LoadingOverlay*> overlays = area->findChildren<LoadingOverlay*>("loadingOverlay");
    return std::any_of(
        overlays.begin(), overlays.end(), [](const LoadingOverlay* overlay) { return !overlay->isHidden(); });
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
    // raise() waits for the event loop because ChildAdded can arrive while the new child is still
    // being constructed.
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
    // Everything is repainted, as a message adds the card and moves the arc, beyond the area a
    // tick repaints.
    update();
}

LoadingOverlay::Placement LoadingOverlay::placement() const
{
    Placement parts;
    parts.arc = QRectF((width() - spinnerSize) / 2.0, (height() - spinnerSize) / 2.0, spinnerSize, spinnerSize);
    if (!message_.isEmpty()) {
        const QFontMetrics metrics(font());
        parts.textBox = metrics.boundingRect(QRect(0, 0, 260, 200), Qt::AlignCenter | Qt::TextWordWrap, message_);
        // The 56 are 20 above the arc, 12 between arc and text, 4 spare for the text and 20 below
        // it: a text of 100 by 16 gives a card of 200 by 112.
        const QSizeF card(std::max(200, parts.textBox.width() + 48), spinnerSize + parts.textBox.height() + 56);
        parts.card = QRectF((width() - card.width()) / 2, (height() - card.height()) / 2, card.width(), card.height());
        parts.arc.moveTop(parts.card.top() + 20);
    }
    return parts;
}

QRect LoadingOverlay::spinnerArea() const
{
    // The pen's half width and a pixel of antialiasing around the arc.
    const qreal margin = spinnerPenWidth / 2.0 + 1;
    return placement().arc.adjusted(-margin, -margin, margin, margin).toAlignedRect();
}

void LoadingOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintInBands(painter, rect(), [&] { painter.fillRect(rect(), ColorConst::scrim()); });
    const Placement parts = placement();
    if (!message_.isEmpty()) {
        const QRectF& cardRect = parts.card;
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRoundedRect(cardRect, 12, 12);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRectF(cardRect.left(), parts.arc.bottom() + 12, cardRect.width(), parts.textBox.height() + 4),
            Qt::AlignCenter | Qt::TextWordWrap, message_);
    }
    QPen pen(ColorConst::blueColor(), spinnerPenWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise when positive, so the negative
    // start turns the 270 degree arc clockwise.
    painter.drawArc(parts.arc, -angle_ * 16, 270 * 16);
}

void LoadingOverlay::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void LoadingOverlay::keyPressEvent(QKeyEvent* event)
{
    // An unaccepted key would go on to the parent, where a ModalDialog acts on Escape and Enter.
    event->accept();
}

#include "moc_loading_overlay.cpp"
