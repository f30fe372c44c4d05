/*
 * An application-wide event filter turns the last kind of input into a dynamic property on the
 * focused widget. Key and pointer presses set one flag, and a focus event combines that flag with
 * its reason and hands the result to setRing. The filter returns false throughout, so events reach
 * their widgets as before.
 */
#include "kit/look/focus_ring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QStyle>

namespace {

// The sheet's rules follow a property only when the widget is polished again.
void setRing(QWidget* widget, bool on)
{
    // An unset property reads as false, so a widget that never had the ring is left alone when
    // focus leaves it.
    if (widget->property(FocusRing::ringProperty).toBool() == on)
        return;
    widget->setProperty(FocusRing::ringProperty, on);
    if (qobject_cast<QAbstractButton*>(widget)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
    widget->update();
}

} // namespace

void FocusRing::install()
{
    static FocusRing* ring = nullptr;
    if (ring || !qApp)
        return;
    ring = new FocusRing(qApp);
    qApp->installEventFilter(ring);
}

bool FocusRing::shown(const QWidget* widget)
{
    return widget && widget->hasFocus() && widget->property(ringProperty).toBool();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // The filter runs before the widget handles the key, so the flag is already set if that
        // key's handler moves the focus.
        keyboardLast_ = true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        // The pointer takes over: a click on the control that shows the ring puts it away too.
        keyboardLast_ = false;
        if (QWidget* focused = QApplication::focusWidget())
            setRing(focused, false);
        break;
    case QEvent::FocusIn:
        if (watched->isWidgetType()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool byKeys
                = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
            // A focus moved by setFocus() carries none of the keyboard reasons, so the flag
            // decides: ring after a key, none after a click.
            setRing(static_cast<QWidget*>(watched), byKeys || (reason != Qt::MouseFocusReason && keyboardLast_));
        }
        break;
    case QEvent::FocusOut:
        if (watched->isWidgetType())
            setRing(static_cast<QWidget*>(watched), false);
        break;
    default:
        break;
    }
    return false;
}
