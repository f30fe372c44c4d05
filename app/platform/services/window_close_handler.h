#pragma once

#include <QFuture>
#include <functional>
#include <string>

// The application's one answer to the user's request to close the window. Installing replaces the
// handler installed before, and it stays in force after its screen is gone until the next install, so
// a handler must capture only what outlives it (guard screens with QPointer).
//
//   WindowCloseHandler::install([guard = QPointer(this)] { return guard ? guard->askToQuit() : ready(true); });
//
// The handler answers true to let the window close. Without a handler the window closes at once.
// The plug-in behind the channels "vantrel/window_close" (methods "init", "closeWindow") and
// "vantrel/window_close/events" (event {"event": "onWindowClose"}) holds the close back and asks.
//
// An end asked of the program (a signal, the desktop session's end: {"event": "onEndRequest", "reason":
// ...}) asks nobody: the screen's `endWithoutAsking` does what its question's "yes" does, and the window
// closes once that is done, whatever it answers. A screen without one lets the window close at once.
class WindowCloseHandler {
public:
    using Handler = std::function<QFuture<bool>()>;

    static void install(Handler handler, Handler endWithoutAsking = {});
    // A close request as the plug-in delivers it: asks the handler and closes the window on true. While
    // an end is under way nothing is asked.
    static void handleCloseRequest();
    // An end as the plug-in delivers it; `reason` goes to the log. A second one while the first is under
    // way is told in the log and dropped.
    static void handleEndRequest(const std::string& reason);
    // Closes the window without asking.
    static void closeWindow();
    // Finished at once when no close request is being answered; else once the answer keeps the window
    // open, and cancelled when the window closes. A dialog that would open above the question waits so.
    static QFuture<void> afterCloseQuestion();
};
