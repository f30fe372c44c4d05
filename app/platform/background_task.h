#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <type_traits>

// Runs file work off the UI thread on Qt's shared pool (SQLite work goes to StoreWorker instead).
// Unlike a bare QtConcurrent::run, the future fails with the job's own exception, so callers'
// onFailed handlers see the real message.
template <class Job> auto runInBackground(Job job) -> QFuture<std::invoke_result_t<Job>>
{
    using Result = std::invoke_result_t<Job>;
    return QtConcurrent::run([job = std::move(job)](QPromise<Result>& promise) mutable {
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
