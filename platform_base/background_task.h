#pragma once

#include "platform_base/freed_memory.h"

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <type_traits>

// The one launcher for work off the UI thread (SQLite work goes to StoreWorker instead). Unlike a bare
// QtConcurrent::run, the future fails with the job's own exception, so callers' onFailed handlers and
// result() see the real message. Without a pool the job runs on Qt's shared pool.
template <class Job> auto runInBackground(QThreadPool* pool, Job job) -> QFuture<std::invoke_result_t<Job>>
{
    using Result = std::invoke_result_t<Job>;
    return QtConcurrent::run(pool, [job = std::move(job)](QPromise<Result>& promise) mutable {
        try {
            if constexpr (std::is_void_v<Result>)
                job();
            else
                promise.addResult(job());
        } catch (...) {
            promise.setException(std::current_exception());
        }
    });
}

template <class Job> auto runInBackground(Job job) -> QFuture<std::invoke_result_t<Job>>
{
    return runInBackground(QThreadPool::globalInstance(), std::move(job));
}

// Lets go of `held` on a worker: when it is the last owner of a large list (200,000 readings), the rows
// are freed there, not in tens of milliseconds of the window's time, and handed back to the system. The
// caller drops every other reference it holds first.
template <class Held> void releaseInBackground(Held held)
{
    runInBackground([held = std::move(held)]() mutable {
        {
            Held released = std::move(held);
        }
        returnFreedMemory();
    });
}
