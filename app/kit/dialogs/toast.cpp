#include "kit/dialogs/toast.h"
#include "platform/core/user_notice.h"

#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/toast_duration.h"
#include "kit/dialogs/wrapping_label.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

constexpr int gap = 12;

QPointer<QWidget>& hostWindow()
{
    static QPointer<QWidget> host;
    return host;
}

class ToastLabel;

// The toasts on screen, oldest first; all on one window.
std::vector<QPointer<ToastLabel>>& shownToasts()
{
    static std::vector<QPointer<ToastLabel>> toasts;
    return toasts;
}

QPointer<ToastLabel>& latestToast()
{
    static QPointer<ToastLabel> toast;
    return toast;
}

void placeAll();
void dismiss(ToastLabel* toast);

// One message. Its width follows its host's so it stays centred when the window is resized; its text
// wraps inside a long path rather than being cut at both ends. Its time runs while the pointer is away.
class ToastLabel final : public WrappingLabel {
public:
    ToastLabel(const QString& text, QWidget* host)
        : WrappingLabel(text, host)
        , timer_(new QTimer(this))
    {
        setObjectName("toast");
        setAlignment(Qt::AlignCenter);
        setMouseTracking(true);
        timer_->setObjectName("toastTimer");
        timer_->setSingleShot(true);
        QObject::connect(timer_, &QTimer::timeout, this, [this] { dismiss(this); });
        host->installEventFilter(this);
        fitWidth();
    }

    // The whole reading time again, from now (or from when the pointer leaves).
    void restartTime()
    {
        remainingMs_ = toast_duration::forMessage(text());
        if (!pointerOn_)
            timer_->start(remainingMs_);
    }

    void fitWidth()
    {
        QWidget* host = parentWidget();
        const int maxWidth = qMax(160, qMin(420, host->width() - 40));
        // Word wrap alone would squeeze even a short message onto two lines.
        const int textWidth = fontMetrics().horizontalAdvance(text()) + 40;
        const int bubbleWidth = qMin(maxWidth, textWidth);
        resize(bubbleWidth, heightForWidth(bubbleWidth));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            placeAll();
        return false;
    }
    // A look applied anew (the theme the officer switches to) may change the font or padding of toasts
    // already shown: each is fitted and the column placed again, so no toast keeps a height its text has
    // outgrown, with its last lines under the next.
    void changeEvent(QEvent* event) override
    {
        WrappingLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            placeAll();
    }
    // A toast that pops up under a resting pointer keeps its time: only a pointer moved onto it holds it.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!pointerOn_) {
            pointerOn_ = true;
            if (timer_->isActive())
                remainingMs_ = timer_->remainingTime();
            timer_->stop();
        }
        WrappingLabel::mouseMoveEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        if (pointerOn_) {
            pointerOn_ = false;
            timer_->start(qMax(remainingMs_, toast_duration::afterPointerMs));
        }
        WrappingLabel::leaveEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // The click is the toast's: it does not reach what lies below.
        event->accept();
        dismiss(this);
    }

private:
    QTimer* timer_;
    int remainingMs_ = 0;
    bool pointerOn_ = false;
};

void prune()
{
    std::erase_if(shownToasts(), [](const QPointer<ToastLabel>& toast) { return toast.isNull(); });
}

void dismiss(ToastLabel* toast)
{
    std::erase_if(shownToasts(), [toast](const QPointer<ToastLabel>& shown) { return shown == toast; });
    toast->hide();
    toast->deleteLater();
    placeAll();
}

// Where the column of toasts, `height` tall, starts: centred in the window, unless a dialog is open
// there: then below its card, or above it, so no message covers what the dialog says. A card that
// fills the window leaves its bottom edge.
int topAvoidingDialog(QWidget* host, int height)
{
    const int centred = (host->height() - height) / 2;
    ModalDialog* dialog = ModalDialog::topmost();
    if (!dialog || dialog->window() != host || !dialog->isVisible())
        return centred;
    const QRect card(dialog->mapTo(host, QPoint(0, 0)), dialog->size());
    if (!card.intersects(QRect(0, centred, host->width(), height)))
        return centred;
    if (card.bottom() + gap + height <= host->height())
        return card.bottom() + gap;
    if (card.top() - gap - height >= 0)
        return card.top() - gap - height;
    return qMax(0, host->height() - height - gap);
}

// The toasts one below the other, the newest last, centred as one column.
void placeAll()
{
    prune();
    if (shownToasts().empty())
        return;
    QWidget* host = shownToasts().front()->parentWidget();
    int height = -gap;
    for (ToastLabel* toast : shownToasts()) {
        toast->fitWidth();
        height += toast->height() + gap;
    }
    int top = topAvoidingDialog(host, height);
    for (ToastLabel* toast : shownToasts()) {
        toast->move((host->width() - toast->width()) / 2, top);
        toast->raise();
        top += toast->height() + gap;
    }
}

} // namespace

void Toast::setHost(QWidget* host)
{
    hostWindow() = host;
    // The notices of the layers below the screens show as toasts while a window hosts them.
    if (host)
        UserNotice::setSink([](const QString& message) { Toast::show(message); });
    else
        UserNotice::setSink({});
}

void Toast::show(const QString& message)
{
    QWidget* host = hostWindow();
    if (!host)
        host = QApplication::activeWindow();
    if (!host)
        return;
    // Over the whole window, so a toast raised from a dialog shows above its barrier.
    host = host->window();
    prune();
    // Toasts of a window no longer hosting them go with it.
    for (ToastLabel* toast : std::vector<QPointer<ToastLabel>>(shownToasts()))
        if (toast->parentWidget() != host)
            dismiss(toast);
    latestToast() = nullptr;
    if (message.isEmpty())
        return;

    std::vector<QPointer<ToastLabel>>& toasts = shownToasts();
    auto same = std::find_if(
        toasts.begin(), toasts.end(), [&](const QPointer<ToastLabel>& toast) { return toast->text() == message; });
    ToastLabel* toast = nullptr;
    if (same != toasts.end()) {
        toast = *same;
        toasts.erase(same);
    } else {
        while (toasts.size() >= std::size_t(maxShown))
            dismiss(toasts.front());
        toast = new ToastLabel(message, host);
        // Sized in the look's font and padding before it is placed.
        toast->ensurePolished();
    }
    toasts.push_back(toast);
    latestToast() = toast;
    toast->restartTime();
    placeAll();
    // Shown where it belongs, not first at the window's corner.
    toast->show();
}

void Toast::withdraw(const QString& message)
{
    prune();
    for (ToastLabel* toast : std::vector<QPointer<ToastLabel>>(shownToasts()))
        if (toast->text() == message) {
            if (latestToast() == toast)
                latestToast() = nullptr;
            dismiss(toast);
        }
}

void Toast::keepInSight()
{
    placeAll();
}

QString Toast::currentMessage()
{
    return latestToast() ? latestToast()->text() : QString();
}

QStringList Toast::shownMessages()
{
    prune();
    QStringList messages;
    for (ToastLabel* toast : shownToasts())
        messages << toast->text();
    return messages;
}
