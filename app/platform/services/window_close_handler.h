#pragma once

#include <QFuture>
#include <functional>

// The application's one answer to the user's request to close the window. Installing replaces the
// handler installed before, and it stays in force after its screen is gone until the next install, so
// a handler must capture only what outlives it (guard screens with QPointer).
//
//   WindowCloseHandler::install([guard = QPointer(this)] { return guard ? guard->askToQuit() : ready(true); });
//
// The handler answers true to let the window close. Without a handler the window closes at once.
// The plug-in behind the channels "vantrel/window_close" (methods "init", "closeWindow") and
// "vantrel/window_close/events" (event {"event": "onWindowClose"}) holds the close back and asks.
class WindowCloseHandler {
public:
    using Handler = std::function<QFuture<bool>()>;

    static void install(Handler handler);
    // A close request as the plug-in delivers it: asks the handler and closes the window on true.
    static void handleCloseRequest();
    // Closes the window without asking.
    static void closeWindow();
    // Finished at once when no close request is being answered; else once the answer keeps the window
    // open, and cancelled when the window closes. A dialog that would open above the question waits so.
    static QFuture<void> afterCloseQuestion();
};
