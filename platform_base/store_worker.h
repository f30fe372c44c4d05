#pragma once

#include "platform_base/platform_base_export.h"

#include <QFuture>
#include <QPromise>
#include <QRunnable>
#include <QThreadPool>
#include <memory>
#include <type_traits>
#include <utility>

// The one background thread that runs the SQLite work of both databases, one job at a time in the
// order issued. It starts with the first job. Callers continue on the UI thread with
// `.then(context, ...)`, which drops the continuation when the context object is gone.
class PLATFORM_BASE_EXPORT StoreWorker {
public:
    static StoreWorker& instance();

    // A failing job ends its future with the job's own exception (SQLite's message included).
    template <class Job> auto run(Job&& job) -> QFuture<std::invoke_result_t<std::decay_t<Job>>>
    {
        // Not QtConcurrent::run: waiting on its future runs a job that has not started yet on the waiting
        // thread, beside the worker and out of order.
        auto* task = new Task<std::decay_t<Job>>(std::forward<Job>(job));
        auto future = task->future();
        pool()->start(task);
        return future;
    }

    // Runs `job(open())` as one job: a store opens on the worker, at its first job. The future comes
    // from a promise of our own, not from the pool's task: waiting on a pool task's future lets Qt run
    // a job that has not started yet on the waiting thread, which would break the one-thread,
    // first-in-first-out order of the store.
    template <class Open, class Job>
    auto runOnStore(Open open, Job job) -> QFuture<std::invoke_result_t<Job&, std::invoke_result_t<Open&>>>
    {
        using Result = std::invoke_result_t<Job&, std::invoke_result_t<Open&>>;
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        promise->start();
        run([promise, open = std::move(open), job = std::move(job)]() mutable {
            try {
                if constexpr (std::is_void_v<Result>)
                    job(open());
                else
                    promise->addResult(job(open()));
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

    // As runOnStore, inside one `Transaction` (made on the database, committed after the job; a job
    // that throws leaves it to roll back): either all of the job's writes land or none do.
    template <class Transaction, class Open, class Job> auto runInTransaction(Open open, Job job)
    {
        return runOnStore(std::move(open), [job = std::move(job)](auto& database) mutable {
            Transaction transaction(database);
            if constexpr (std::is_void_v<decltype(job(database))>) {
                job(database);
                transaction.commit();
            } else {
                auto result = job(database);
                transaction.commit();
                return result;
            }
        });
    }

    // Blocks until every job issued so far has finished (tests and shutdown only).
    void waitForIdle();

    bool isWorkerThread() const;

private:
    template <class Job> class Task final : public QRunnable {
    public:
        using Result = std::invoke_result_t<Job>;
        explicit Task(Job job)
            : job_(std::move(job))
        {
            promise_.start();
        }
        QFuture<Result> future() { return promise_.future(); }
        void run() override
        {
            markThisThreadAsWorker();
            try {
                if constexpr (std::is_void_v<Result>)
                    job_();
                else
                    promise_.addResult(job_());
            } catch (...) {
                promise_.setException(std::current_exception());
            }
            promise_.finish();
        }

    private:
        Job job_;
        QPromise<Result> promise_;
    };

    StoreWorker() = default;
    QThreadPool* pool();
    // Every job marks its thread: waitForIdle ends the pool's thread, and the next job runs on a new one.
    static void markThisThreadAsWorker();

    QThreadPool* pool_ = nullptr;
};
