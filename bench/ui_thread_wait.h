#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <functional>

// Runs the event loop until `done` holds (or `ms` pass), asleep between events as the window's own loop
// is. A loop that spins takes a processor from the workers and, on a busy machine, is put behind other
// programs as one that never sleeps: the window's thread would seem to stand still while it waits.
inline void waitUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Wakes the loop to look at `done` again when no event comes.
    QTimer look;
    look.start(5);
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// A 10 ms heartbeat on the UI thread from its creation: the longest pause between beats tells how long
// the window stayed frozen.
class UiHeartbeat {
public:
    UiHeartbeat()
    {
        beat_.setInterval(10);
        QObject::connect(&beat_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
        clock_.start();
        beat_.start();
    }
    // The longest pause so far, the one still going on included.
    qint64 longestMs() const { return std::max(longest_, clock_.elapsed() - last_); }

private:
    QTimer beat_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};
