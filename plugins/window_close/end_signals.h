#pragma once

#include <functional>

// SIGTERM (a shutdown, the session's end), SIGINT (Ctrl+C) and SIGHUP (the terminal closed) as requests
// to end the program. The signal handler only writes the signal's number into a pipe; `onSignal` runs
// on the thread that called `watch` (the window's), from its event loop, once for each signal.
namespace end_signals {

// Installs the handlers once for the process; a later call replaces `onSignal`.
void watch(std::function<void(int signal)> onSignal);

// "SIGTERM", "SIGINT", "SIGHUP".
const char* nameOf(int signal);

} // namespace end_signals
