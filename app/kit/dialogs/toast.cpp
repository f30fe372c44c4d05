#include "kit/dialogs/toast.h"
#include "platform/core/user_notice.h"

#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/wrapping_label.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace {

QPointer<QWidget>& hostWindow()
{
    static QPointer<QWidget> host;
    return host;
}

// The bubble follows its host's size so it stays centred when the window is resized. Its text wraps
// inside a long path rather than being cut at both ends.
class ToastLabel final : public WrappingLabel {
public:
    ToastLabel(const QString& text, QWidget* host)
        : WrappingLabel(text, host)
    {
        setObjectName("toast");
        setAlignment(Qt::AlignCenter);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        host->installEventFilter(this);
        place();
    }

    void place()
    {
        QWidget* host = parentWidget();
        const int maxWidth = qMax(160, qMin(420, host->width() - 40));
        // Word wrap alone would squeeze even a short message onto two lines.
        const int textWidth = fontMetrics().horizontalAdvance(text()) + 40;
        const int bubbleWidth = qMin(maxWidth, textWidth);
        resize(bubbleWidth, heightForWidth(bubbleWidth));
        move((host->width() - width()) / 2, topAvoidingDialog(host));
        raise();
    }

private:
    // Centred in the window, unless a dialog is open there: then below its card, or above it, so the
    // message never covers what the dialog says. A card that fills the window leaves its bottom edge.
    int topAvoidingDialog(QWidget* host) const
    {
        const int centred = (host->height() - height()) / 2;
        ModalDialog* dialog = ModalDialog::topmost();
        if (!dialog || dialog->window() != host || !dialog->isVisible())
            return centred;
        const QRect card(dialog->mapTo(host, QPoint(0, 0)), dialog->size());
        if (!card.intersects(QRect(0, centred, host->width(), height())))
            return centred;
        if (card.bottom() + gap + height() <= host->height())
            return card.bottom() + gap;
        if (card.top() - gap - height() >= 0)
            return card.top() - gap - height();
        return qMax(0, host->height() - height() - gap);
    }

    static constexpr int gap = 12;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            place();
        return false;
    }
};

QPointer<ToastLabel>& currentToast()
{
    static QPointer<ToastLabel> toast;
    return toast;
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

void Toast::show(const QString& message, int durationMs)
{
    QWidget* host = hostWindow();
    if (!host)
        host = QApplication::activeWindow();
    if (!host)
        return;
    // Over the whole window, so a toast raised from a dialog shows above its barrier.
    host = host->window();
    if (currentToast())
        delete currentToast().data();
    auto* toast = new ToastLabel(message, host);
    currentToast() = toast;
    toast->show();
    toast->place();
    QTimer::singleShot(durationMs, toast, [toast] { toast->deleteLater(); });
}

void Toast::keepInSight()
{
    if (ToastLabel* toast = currentToast())
        toast->place();
}

QString Toast::currentMessage()
{
    return currentToast() ? currentToast()->text() : QString();
}
