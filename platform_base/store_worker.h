#pragma once

#include "platform_base/platform_base_export.h"

#include <QFuture>
#include <QPromise>
#include <QRunnable>
#include <QThreadPool>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// What a job asked for once the store worker has shut down fails with, instead of touching a store that
// is closed.
class PLATFORM_BASE_EXPORT StoreWorkerClosed : public std::runtime_error {
public:
    StoreWorkerClosed();
};

// The one background thread that runs the SQLite work of every store, one job at a time in the order
// issued. It starts with the first job. Callers continue on the UI thread with `.then(context, ...)`,
// which drops the continuation when the context object is gone.
//
// The program's worker shuts down at the program's end, before the statics a job uses are destroyed
// (docs/layout.md, "The program's end", gives the whole order).
class PLATFORM_BASE_EXPORT StoreWorker {
public:
    // The program's worker.
    static StoreWorker& instance();

    // A worker of its own (tests); its destructor shuts it down.
    StoreWorker();
    ~StoreWorker();
    StoreWorker(const StoreWorker&) = delete;
    StoreWorker& operator=(const StoreWorker&) = delete;

    // A failing job ends its future with the job's own exception (SQLite's message included); a job
    // asked for after the shut-down with StoreWorkerClosed.
    template <class Job> auto run(Job&& job) -> QFuture<std::invoke_result_t<std::decay_t<Job>>>
    {
        // Not QtConcurrent::run: waiting on its future runs a job that has not started yet on the waiting
        // thread, beside the worker and out of order. A promise of our own never does.
        auto* task = new Task<std::decay_t<Job>>(*this, std::forward<Job>(job));
        auto future = task->future();
        submit(task);
        return future;
    }

    // Runs `job(open())` as one job: a store opens on the worker, at its first job.
    template <class Open, class Job>
    auto runOnStore(Open open, Job job) -> QFuture<std::invoke_result_t<Job&, std::invoke_result_t<Open&>>>
    {
        return run([open = std::move(open), job = std::move(job)]() mutable {
            if constexpr (std::is_void_v<std::invoke_result_t<Job&, std::invoke_result_t<Open&>>>)
                job(open());
            else
                return job(open());
        });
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

    // A store that opened on this worker closes itself here at the shut-down, on the worker, after the
    // last job. Called once per store, by its first opening.
    void closeAtShutDown(std::function<void()> close);

    // Refuses every later job, lets the jobs already asked for finish, runs the stores' closing on the
    // worker and joins its thread. Returns once all of that is done; a second call does nothing.
    void shutDown();
    bool isShutDown() const;

    // Blocks until every job issued so far has finished (tests only).
    void waitForIdle();

    // True on this worker's thread, while it runs a job.
    bool isWorkerThread() const;

private:
    class Job : public QRunnable {
    public:
        // Ends the job's future with `why` without running it.
        virtual void refuse(std::exception_ptr why) = 0;
    };

    template <class Body> class Task final : public Job {
    public:
        using Result = std::invoke_result_t<Body>;
        Task(const StoreWorker& worker, Body body)
            : worker_(worker)
            , body_(std::move(body))
        {
            promise_.start();
        }
        QFuture<Result> future() { return promise_.future(); }
        void run() override
        {
            worker_.markThisThread();
            try {
                if constexpr (std::is_void_v<Result>)
                    body_();
                else
                    promise_.addResult(body_());
            } catch (...) {
                promise_.setException(std::current_exception());
            }
            promise_.finish();
        }
        void refuse(std::exception_ptr why) override
        {
            promise_.setException(why);
            promise_.finish();
        }

    private:
        const StoreWorker& worker_;
        Body body_;
        QPromise<Result> promise_;
    };

    // Starts the job, or refuses and deletes it once the worker has shut down.
    void submit(Job* job);
    QThreadPool& pool();
    // Every job marks its thread: waitForIdle ends the pool's thread, and the next job runs on a new one.
    void markThisThread() const;

    mutable std::mutex mutex_;
    bool closed_ = false;
    std::vector<std::function<void()>> closers_;
    std::unique_ptr<QThreadPool> pool_;
};
