#pragma once

#include "platform_base/store_worker.h"

#include <QSemaphore>
#include <memory>
#include <utility>

// Holds the one store worker until let go (at the latest when it goes out of scope), so store work started
// meanwhile waits behind it. Without it, on a busy machine, a small job can end before its continuation is
// attached; the continuation then runs at once, and what shows while the work runs (the busy overlay) is
// gone before the test looks. Nothing in the test may wait for the store while it is held.
class HeldStoreWorker {
public:
    HeldStoreWorker()
    {
        StoreWorker::instance().run([gate = gate_] { gate->acquire(); });
    }
    ~HeldStoreWorker() { letGo(); }
    HeldStoreWorker(const HeldStoreWorker&) = delete;
    HeldStoreWorker& operator=(const HeldStoreWorker&) = delete;

    void letGo()
    {
        if (!std::exchange(lettingGo_, true))
            gate_->release();
    }

private:
    std::shared_ptr<QSemaphore> gate_ = std::make_shared<QSemaphore>();
    bool lettingGo_ = false;
};
