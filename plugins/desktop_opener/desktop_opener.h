#pragma once

#include <QUrl>
#include <chrono>
#include <functional>
#include <string>

// Hands a link, a file or a folder to the desktop's opener and tells what became of it. Where the
// opener is xdg-open (Linux desktops), it only starts a program and reports through its exit status,
// so the answer waits for that status, without blocking the window: the process is watched through
// its signals. Many openers stay alive as long as the program they started; one still running after
// the grace period has handed over, and counts as opened unless the caller waits for its end (an
// opener can still fail later, as its program gives up). Elsewhere the system answers at once.
namespace desktop_opener {

struct Result {
    enum class Kind { opened, notFound, noApplication, failed };
    Kind kind = Kind::failed;
    // Why it was not opened, in a few plain words; empty when opened.
    std::string reason;
};

enum class Answer {
    onHandOver, // at the opener's end or at the end of the grace period, whichever comes first
    onEnd, // at the opener's end: a failure after the grace period is the answer too
};

// Calls `done` once, on the calling thread (which runs an event loop), with the result.
void open(const QUrl& url, std::function<void(const Result&)> done, Answer when = Answer::onHandOver);

// How long an opener may run before it counts as having handed over; tests shorten it.
void setGracePeriod(std::chrono::milliseconds period);

} // namespace desktop_opener
