#pragma once

#include <QString>

class QWidget;

// Short messages in the centre of the application window; one at a time, a new one replaces the old.
//
//   Toast::show("Saved");
//
// The root application sets the host window; without a host the toast goes over the active window.
class Toast {
public:
    static constexpr int defaultDurationMs = 2500;

    static void show(const QString& message, int durationMs = defaultDurationMs);
    static void setHost(QWidget* host);
    // A dialog opened over the window would cover the message shown just before it: the message comes
    // back on top, clear of the dialog's card. Dialogs call it as they open.
    static void keepInSight();
    // The message on screen now (empty when none); screen tests read it.
    static QString currentMessage();
};
