#pragma once

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <type_traits>
#include <utility>

// The one background thread that runs the SQLite work of both databases, one job at a time in the
// order issued. It starts with the first job. Callers continue on the UI thread with
// `.then(context, ...)`, which drops the continuation when the context object is gone.
class StoreWorker {
public:
    static StoreWorker& instance();

    template <class Job>
    auto run(Job&& job) -> QFuture<std::invoke_result_t<std::decay_t<Job>>>
    {
        return QtConcurrent::run(pool(), std::forward<Job>(job));
    }

    // Blocks until every job issued so far has finished (tests and shutdown only).
    void waitForIdle();

    bool isWorkerThread() const;

private:
    StoreWorker() = default;
    QThreadPool* pool();

    QThreadPool* pool_ = nullptr;
};
