#include "platform_base/store_worker.h"

#include <QCoreApplication>
#include <QDebug>
#include <cstdlib>

namespace {
thread_local const StoreWorker* currentWorker = nullptr;

void shutDownTheProgramsWorker()
{
    StoreWorker::instance().shutDown();
}
} // namespace

StoreWorkerClosed::StoreWorkerClosed()
    : std::runtime_error("The store is closed: Vantrel is ending.")
{
}

StoreWorker& StoreWorker::instance()
{
    // Never destroyed, only shut down: a job must not outlive what it uses, and a static destructor runs
    // too late for that. The application object's end comes first; exit without one is the fallback,
    // registered after the stores' own statics, so it runs before they are destroyed.
    static StoreWorker* worker = [] {
        auto* made = new StoreWorker;
        qAddPostRoutine(shutDownTheProgramsWorker);
        std::atexit(shutDownTheProgramsWorker);
        return made;
    }();
    return *worker;
}

StoreWorker::StoreWorker() = default;

StoreWorker::~StoreWorker()
{
    shutDown();
}

QThreadPool& StoreWorker::pool()
{
    if (!pool_) {
        pool_ = std::make_unique<QThreadPool>();
        // One thread and no expiry: jobs of equal priority run strictly first in, first out.
        pool_->setMaxThreadCount(1);
        pool_->setExpiryTimeout(-1);
    }
    return *pool_;
}

void StoreWorker::submit(Job* job)
{
    {
        std::lock_guard lock(mutex_);
        if (!closed_) {
            pool().start(job);
            return;
        }
    }
    // Outside the lock: a continuation that runs at once may ask for another job.
    job->refuse(std::make_exception_ptr(StoreWorkerClosed()));
    delete job;
}

void StoreWorker::closeAtShutDown(std::function<void()> close)
{
    std::lock_guard lock(mutex_);
    closers_.push_back(std::move(close));
}

void StoreWorker::shutDown()
{
    QThreadPool* pool = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return;
        closed_ = true;
        pool = pool_.get();
        // The last job: every job before it has ended, so nothing uses a store while it closes.
        if (pool)
            pool->start([this] {
                markThisThread();
                std::vector<std::function<void()>> closers;
                {
                    std::lock_guard lock(mutex_);
                    closers.swap(closers_);
                }
                for (auto& close : closers) {
                    try {
                        close();
                    } catch (const std::exception& error) {
                        qWarning() << "a store could not be closed:" << error.what();
                    }
                }
            });
    }
    if (pool)
        pool->waitForDone();
}

bool StoreWorker::isShutDown() const
{
    std::lock_guard lock(mutex_);
    return closed_;
}

void StoreWorker::waitForIdle()
{
    QThreadPool* pool = nullptr;
    {
        std::lock_guard lock(mutex_);
        pool = pool_.get();
    }
    if (pool)
        pool->waitForDone();
}

void StoreWorker::markThisThread() const
{
    currentWorker = this;
}

bool StoreWorker::isWorkerThread() const
{
    return currentWorker == this;
}
