#include "host/window_procedure.h"
#include "host/win32_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {
// Desktop-wide changes that Qt announces to the application object rather than to each window.
bool IsSystemBroadcast(QObject* watched, QEvent* event)
{
    return watched == QCoreApplication::instance()
        && (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange
            || event->type() == QEvent::ApplicationFontChange);
}
} // namespace

bool WindowProcedure::eventFilter(QObject* watched, QEvent* event)
{
    // A window that has been destroyed, or was never this object's, is not handled any more.
    QWidget* window = owner_->GetHandle();
    if (!window || (watched != window && !IsSystemBroadcast(watched, event)))
        return false;
    return owner_->HandleMessage(window, event);
}
