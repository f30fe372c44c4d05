#include "platform_base/store_worker.h"

#include <QThread>
#include <mutex>

namespace {
thread_local bool onStoreWorker = false;
}

StoreWorker& StoreWorker::instance()
{
    static StoreWorker worker;
    return worker;
}

QThreadPool* StoreWorker::pool()
{
    static std::once_flag started;
    std::call_once(started, [this] {
        pool_ = new QThreadPool;
        // One thread and no expiry: jobs of equal priority run strictly first in, first out.
        pool_->setMaxThreadCount(1);
        pool_->setExpiryTimeout(-1);
    });
    return pool_;
}

void StoreWorker::waitForIdle()
{
    if (pool_)
        pool_->waitForDone();
}

void StoreWorker::markThisThreadAsWorker()
{
    onStoreWorker = true;
}

bool StoreWorker::isWorkerThread() const
{
    return onStoreWorker;
}
