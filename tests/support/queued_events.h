// How a test lets the UI thread's work run before it reads the outcome: what is queued so far
// (runQueuedEvents), a chain of store and background jobs to its end (waitUntilIdle), the timers up to a
// length (waitPastTimersOf). Only waitUntilIdle calls into the store worker's library.
#pragma once

#include "platform_base/store_worker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFuture>
#include <QObject>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <memory>

// Delivers everything the UI thread has queued (queued calls and continuations, layouts, repaints,
// deferred deletions) and what that queues in turn, and returns once a pass delivers nothing: true then,
// false after `ms` of passes that never end. Timers not yet due are not waited for: a test that needs one
// waits for what it brings about; one that shows something did not happen, with no later event to wait
// for, runs this first.
inline bool runQueuedEvents(int ms = 5000)
{
    bool ended = true;
    // Deletions asked for outside any event loop are delivered only when asked for by name, and what a
    // deletion queues takes a second pass.
    for (int pass = 0; pass < 2; ++pass) {
        QElapsedTimer clock;
        clock.start();
        // It stops early only after a pass that delivered something, once `ms` have gone.
        QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
        ended = ended && !clock.hasExpired(ms);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return ended;
}

namespace queued_events_detail {

// Counts the queued calls the UI thread delivers (continuations, zero-time timers): while none runs,
// no step of a chain issues new work.
class QueuedCallCount final : public QObject {
public:
    QueuedCallCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~QueuedCallCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    QueuedCallCount(const QueuedCallCount&) = delete;
    QueuedCallCount& operator=(const QueuedCallCount&) = delete;

    int calls = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        calls += event->type() == QEvent::MetaCall;
        return false;
    }
};

} // namespace queued_events_detail

// Waits until a chain of continuations, store jobs and background jobs has ended: a job queued behind
// the store worker's has run, Qt's shared pool runs nothing, and emptying the UI thread's queue ran no
// queued call since (a finished job's continuation is queued before its job counts as done). False when
// work still goes on after `ms`.
inline bool waitUntilIdle(int ms = 10000)
{
    queued_events_detail::QueuedCallCount count;
    QFuture<void> storeMark = StoreWorker::instance().run([] {});
    int callsAtMark = count.calls;
    return QTest::qWaitFor(
        [&] {
            if (!storeMark.isFinished())
                return false;
            const bool poolIdle = QThreadPool::globalInstance()->activeThreadCount() == 0;
            runQueuedEvents();
            if (poolIdle && count.calls == callsAtMark && QThreadPool::globalInstance()->activeThreadCount() == 0)
                return true;
            storeMark = StoreWorker::instance().run([] {});
            callsAtMark = count.calls;
            return false;
        },
        ms);
}

// Waits until a timer of `ms` started now has fired. Timers fire in the order they fall due, so every
// timer of at most `ms` started before this call has fired by then: a test then reads what it did, or
// that it did nothing.
inline bool waitPastTimersOf(int ms, int deadlineMs = 10000)
{
    auto fired = std::make_shared<bool>(false);
    QTimer::singleShot(ms, Qt::PreciseTimer, QCoreApplication::instance(), [fired] { *fired = true; });
    return QTest::qWaitFor([fired] { return *fired; }, deadlineMs);
}
