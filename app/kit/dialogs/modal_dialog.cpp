#include "kit/dialogs/modal_dialog.h"

#include "kit/dialogs/loading_overlay.h"
#include "kit/dialogs/navigator.h"
#include "kit/dialogs/toast.h"
#include "kit/look/banded_paint.h"
#include "kit/look/color_const.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPromise>
#include <QPushButton>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr int shadowLayers = 12;
constexpr int shadowOffset = 4;
constexpr QSize windowlessBarrierSize(800, 600);
// The width bound of dialogs, as of pages.
constexpr int minCardWidth = 300;
constexpr int maxCardWidth = 600;
constexpr int minEdgeGap = 8;

std::vector<QPointer<ModalDialog>>& openDialogs()
{
    static std::vector<QPointer<ModalDialog>> dialogs;
    return dialogs;
}

QPointer<QWidget>& dialogHost()
{
    static QPointer<QWidget> host;
    return host;
}

QWidget* hostWindowFor(QWidget* parent)
{
    if (parent)
        return parent->window();
    if (dialogHost())
        return dialogHost()->window();
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return nullptr;
}

// The barriers repaint when the top dialog changes: the one on top dims, the others stay clear.
void repaintBarriers()
{
    for (const QPointer<ModalDialog>& open : openDialogs())
        if (open && open->barrier())
            open->barrier()->update();
}

// A dialog that ends without an answer tells its callers from the event loop: by then the window or the
// screen it went with is gone, and a continuation on it, or on anything inside it, no longer runs.
void postDismissal(const std::shared_ptr<QPromise<QVariant>>& promise)
{
    QMetaObject::invokeMethod(
        qApp,
        [promise] {
            promise->addResult(QVariant());
            promise->finish();
        },
        Qt::QueuedConnection);
}

} // namespace

// Covers the host window, dims it, draws the card's shadow and takes every click that misses the card.
class ModalBarrier final : public QWidget {
public:
    explicit ModalBarrier(QWidget* host)
        : QWidget(host)
    {
        setObjectName("modalBarrier");
        setAttribute(Qt::WA_NoSystemBackground);
        if (host) {
            host->installEventFilter(this);
            setGeometry(host->rect());
        } else {
            // Nothing to cover yet (start-up, tests): the barrier is a window of its own.
            setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
            resize(windowlessBarrierSize);
        }
        hide();
    }
    ~ModalBarrier() override;

    ModalDialog* dialog = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            if (dialog)
                dialog->place();
        }
        return false;
    }

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest && dialog)
            dialog->place();
        return QWidget::event(event);
    }

    void resizeEvent(QResizeEvent*) override
    {
        if (dialog)
            dialog->place();
    }

    void paintEvent(QPaintEvent*) override
    {
        // Only the top dialog's barrier dims: one over another would darken the window twice.
        if (dialog && ModalDialog::topmost() != dialog)
            return;
        QPainter painter(this);
        paintInBands(painter, rect(), [&] { painter.fillRect(rect(), ColorConst::dialogBarrier()); });
        if (!dialog)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColorConst::dialogShadowLayer());
        const QRect card = dialog->geometry().translated(0, shadowOffset);
        for (int grow = shadowLayers; grow >= 1; --grow)
            fillRoundedRect(painter, card.adjusted(-grow, -grow, grow, grow), ModalDialog::cornerRadius + grow);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        if (dialog && !dialog->geometry().contains(event->position().toPoint()))
            dialog->reject();
    }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }
    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
};

struct ModalDialog::State {
    std::shared_ptr<QPromise<QVariant>> promise = std::make_shared<QPromise<QVariant>>();
    bool completed = false;
    bool shown = false;
    bool steppedAside = false;
    QPointer<ModalBarrier> barrier;
    QPointer<QWidget> focusBefore;
    QPointer<QWidget> opener;
    // The screen the dialog goes with; set when it opens over one.
    QPointer<QWidget> screen;
    // Set once the dialog has closed because its screen left; the screen's end then ends the future.
    std::shared_ptr<bool> leftWithScreen = std::make_shared<bool>(false);
    QMetaObject::Connection screenGone;
    std::optional<QSize> requestedSize;
    QMetaObject::Connection focusGuard;
};

// The window going away takes the barrier and the card with it; the card must not touch the barrier then.
ModalBarrier::~ModalBarrier()
{
    if (dialog)
        dialog->state_->barrier.clear();
}

namespace {

QWidget* newBarrier(QWidget* parent)
{
    return new ModalBarrier(hostWindowFor(parent));
}

} // namespace

ModalDialog::ModalDialog(QWidget* parent, bool dismissible)
    : QWidget(newBarrier(parent))
    , state_(std::make_unique<State>())
    , dismissible_(dismissible)
{
    auto* barrier = static_cast<ModalBarrier*>(parentWidget());
    barrier->dialog = this;
    state_->barrier = barrier;
    state_->opener = parent;
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    state_->promise->start();
}

ModalDialog::~ModalDialog()
{
    disconnect(state_->focusGuard);
    // Deleted with its window, the continuations' screens may be half gone.
    if (!std::exchange(state_->completed, true)) {
        disconnect(state_->screenGone);
        postDismissal(state_->promise);
    }
    std::erase_if(openDialogs(), [this](const QPointer<ModalDialog>& d) { return d.isNull() || d == this; });
    if (state_->barrier) {
        state_->barrier->dialog = nullptr;
        state_->barrier->hide();
        state_->barrier->deleteLater();
    }
    repaintBarriers();
}

QWidget* ModalDialog::barrier() const
{
    return state_->barrier;
}

void ModalDialog::setHost(QWidget* host)
{
    dialogHost() = host;
}

QMargins ModalDialog::insetIn(const QSize& window)
{
    const int horizontal = qRound(window.width() * 0.03);
    const int vertical = qRound(window.height() * 0.12);
    return QMargins(horizontal, vertical, horizontal, vertical);
}

QFuture<QVariant> ModalDialog::showModal()
{
    QFuture<QVariant> future = state_->promise->future();
    if (state_->completed || state_->shown)
        return future;
    state_->shown = true;
    if (testAttribute(Qt::WA_Resized))
        state_->requestedSize = size();
    state_->focusBefore = QApplication::focusWidget();
    openDialogs().push_back(this);
    repaintBarriers();
    ModalBarrier* barrier = state_->barrier;
    if (barrier->parentWidget())
        barrier->setGeometry(barrier->parentWidget()->rect());
    barrier->raise();
    show();
    barrier->show();
    place();
    if (barrier->isWindow())
        barrier->activateWindow();
    // A message shown just before (a warning of the step that opened this dialog) stays readable.
    Toast::keepInSight();
    focusInside();
    // Focus that wanders out of the card while it is on top (a screen beneath taking it) comes back.
    state_->focusGuard = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (topmost() != this || !now || now->window() != window() || isAncestorOf(now) || now == this)
            return;
        focusInside();
    });
    followScreen();
    return future;
}

void ModalDialog::followScreen()
{
    // A dialog opened from another dialog goes with that one's screen.
    ModalDialog* from = nullptr;
    for (QWidget* w = state_->opener; w && !from; w = w->parentWidget())
        from = qobject_cast<ModalDialog*>(w);
    QWidget* screen = from ? from->state_->screen.data() : Navigator::pageOf(state_->opener);
    if (!screen)
        return;
    state_->screen = screen;
    auto* navigator = qobject_cast<Navigator*>(screen->parentWidget());
    connect(navigator, &Navigator::currentChanged, this, [this, navigator] {
        if (!state_->screen || !navigator->pages().contains(state_->screen.data()))
            leaveWithScreen();
    });
    // The screen emits this before its children go, so the future ends from the event loop, after them.
    state_->screenGone = connect(screen, &QObject::destroyed, qApp,
        [dialog = QPointer<ModalDialog>(this), promise = state_->promise, left = state_->leftWithScreen] {
            if (dialog)
                dialog->leaveWithScreen();
            if (*left)
                postDismissal(promise);
        });
}

void ModalDialog::leaveWithScreen()
{
    if (std::exchange(state_->completed, true))
        return;
    *state_->leftWithScreen = true;
    // The focus goes to the screen now on top, not back into the one that left.
    state_->focusBefore.clear();
    takeDown(true);
}

void ModalDialog::place()
{
    ModalBarrier* barrier = state_->barrier;
    if (!barrier)
        return;
    const QRect area = barrier->rect();
    const QRect available = area.marginsRemoved(insetIn(area.size()));
    const int widest = std::max(1, std::min(available.width(), area.width() - 2 * minEdgeGap));
    const QSize hint = sizeHint().expandedTo(minimumSizeHint());
    int width = state_->requestedSize ? state_->requestedSize->width() : hint.width();
    width = std::clamp(width, std::max(minimumWidth(), minCardWidth), std::min(maximumWidth(), maxCardWidth));
    width = std::min(width, widest);
    int height = hint.height();
    if (layout() && layout()->hasHeightForWidth())
        height = std::max(layout()->totalHeightForWidth(width), minimumSizeHint().height());
    if (state_->requestedSize)
        height = std::max(height, state_->requestedSize->height());
    const int tallest = std::max(1, std::max(available.height(), std::min(height, area.height() - 2 * minEdgeGap)));
    height = std::clamp(height, std::min(minimumHeight(), tallest), std::min(maximumHeight(), tallest));
    const QRect card(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2, width, height);
    if (geometry() != card)
        setGeometry(card);
    barrier->update();
}

void ModalDialog::focusInside()
{
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            // Buttons are passed over and a dialog of buttons only keeps the focus on its card: a button
            // focused on opening would wear the focus ring before any key was pressed. Tab reaches the
            // buttons, Enter the default one.
            if (qobject_cast<QAbstractButton*>(w))
                continue;
            w->setFocus(Qt::PopupFocusReason);
            return;
        }
    }
    setFocus(Qt::PopupFocusReason);
}

bool ModalDialog::focusNextPrevChild(bool next)
{
    std::vector<QWidget*> chain;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain.push_back(w);
    }
    if (chain.empty())
        return true;
    QWidget* current = QApplication::focusWidget();
    auto at = std::find(chain.begin(), chain.end(), current);
    std::size_t index = 0;
    if (at != chain.end()) {
        const std::size_t here = static_cast<std::size_t>(at - chain.begin());
        index = next ? (here + 1) % chain.size() : (here + chain.size() - 1) % chain.size();
    } else if (!next) {
        index = chain.size() - 1;
    }
    chain[index]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QPushButton* ModalDialog::defaultButton() const
{
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    std::vector<QPushButton*> usable;
    for (QPushButton* button : buttons) {
        if (button->isVisibleTo(this) && button->isEnabled())
            usable.push_back(button);
    }
    for (QPushButton* button : usable) {
        if (button->isDefault())
            return button;
    }
    for (QPushButton* button : usable) {
        if (button->hasFocus())
            return button;
    }
    return usable.size() == 1 ? usable.front() : nullptr;
}

void ModalDialog::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    const bool plain = event->modifiers() == Qt::NoModifier
        || (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (event->key() == Qt::Key_Escape) {
        reject();
    } else if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // The overlay shields the buttons from the pointer; a key must not reach past it either.
        if (LoadingOverlay::isBusyWithin(this))
            return;
        if (QPushButton* button = defaultButton())
            button->click();
    }
}

void ModalDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The themes keep the card colour in the Base role.
    painter.setBrush(palette().color(QPalette::Base));
    fillRoundedRect(painter, rect(), cornerRadius);
}

bool ModalDialog::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest && state_->shown && !state_->completed)
        place();
    return handled;
}

void ModalDialog::complete(const QVariant& value)
{
    if (std::exchange(state_->completed, true))
        return;
    // Answered: the screen's end has nothing left to tell.
    disconnect(state_->screenGone);
    state_->promise->addResult(value);
    state_->promise->finish();
}

void ModalDialog::finish(const QVariant& value)
{
    const bool wasOpen = !state_->completed;
    complete(value);
    takeDown(wasOpen);
}

void ModalDialog::takeDown(bool wasOpen)
{
    disconnect(state_->focusGuard);
    std::erase_if(openDialogs(), [this](const QPointer<ModalDialog>& d) { return d.isNull() || d == this; });
    if (!wasOpen && !state_->barrier)
        return;
    if (state_->barrier) {
        state_->barrier->hide();
        state_->barrier->deleteLater();
    }
    repaintBarriers();
    if (ModalDialog* below = topmost())
        below->focusInside();
    else if (state_->focusBefore)
        state_->focusBefore->setFocus(Qt::OtherFocusReason);
}

void ModalDialog::setSteppedAside(bool aside)
{
    if (state_->completed || !state_->shown || !state_->barrier || aside == state_->steppedAside)
        return;
    state_->steppedAside = aside;
    std::erase_if(openDialogs(), [this](const QPointer<ModalDialog>& d) { return d.isNull() || d == this; });
    if (aside) {
        state_->barrier->hide();
        repaintBarriers();
        return;
    }
    openDialogs().push_back(this);
    repaintBarriers();
    ModalBarrier* barrier = state_->barrier;
    if (barrier->parentWidget())
        barrier->setGeometry(barrier->parentWidget()->rect());
    barrier->raise();
    barrier->show();
    place();
    Toast::keepInSight();
    focusInside();
}

bool ModalDialog::isSteppedAside() const
{
    return state_->steppedAside;
}

void ModalDialog::reject()
{
    // A dialog at work (its busy overlay showing) stays until the work has ended and told its outcome.
    if (dismissible_ && !LoadingOverlay::isBusyWithin(this))
        finish(QVariant());
}

void ModalDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
    reject();
}

ModalDialog* ModalDialog::topmost()
{
    for (auto it = openDialogs().rbegin(); it != openDialogs().rend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

#include "moc_modal_dialog.cpp"
