#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Short messages in the centre of the application window.
//
//   Toast::show("Saved");
//
// A toast stays as long as its text takes to read (toast_duration.h) and for as long as the pointer
// rests on it; a click closes it. A new toast joins those still shown, below them, so a refusal shown a
// moment before stays readable; the same text again only restarts its time. At most `maxShown` are on
// screen, the oldest giving way. The root application sets the host window; without a host the toast
// goes over the active window.
class Toast {
public:
    static constexpr int maxShown = 3;

    static void show(const QString& message);
    // Takes a message off the screen while it is shown (an answer that a later attempt overtook); nothing
    // when it has gone.
    static void withdraw(const QString& message);
    static void setHost(QWidget* host);
    // A dialog opened over the window would cover the messages shown just before it: they come back on
    // top, clear of the dialog's card. Dialogs call it as they open.
    static void keepInSight();
    // The message shown last, while it is on screen (empty once it has gone, or when it was empty);
    // screen tests read it.
    static QString currentMessage();
    // Every message on screen, oldest first.
    static QStringList shownMessages();
};
