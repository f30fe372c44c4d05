#pragma once

#include <QSemaphore>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <utility>

// Holds every thread of Qt's shared pool until let go (at the latest when it goes out of scope), so work
// started meanwhile cannot end before the test has done what must come first (closing a screen whose work
// then has nowhere to land), and work that waits for the pool shows it. Without it, on a busy machine, a
// small job can end before its continuation is attached, and the continuation then runs at once.
class HeldSharedPool {
public:
    // With `holdMs`, a held thread lets go by itself after that long and timedOut() then holds: a paint
    // that handed its work to the pool and waited for it ends only then.
    explicit HeldSharedPool(int holdMs = -1)
        : threads_(QThreadPool::globalInstance()->maxThreadCount())
    {
        // The jobs share what they wait on, so a thread woken as the holder goes touches nothing gone.
        for (int i = 0; i < threads_; ++i)
            QThreadPool::globalInstance()->start([shared = shared_, holdMs] {
                shared->holding.release();
                if (!shared->letGo.tryAcquire(1, holdMs))
                    shared->timedOut = true;
            });
    }
    ~HeldSharedPool() { letGo(); }
    HeldSharedPool(const HeldSharedPool&) = delete;
    HeldSharedPool& operator=(const HeldSharedPool&) = delete;

    // True once every thread is held (jobs started before may still be finishing).
    bool holding(int ms = 10000) { return shared_->holding.tryAcquire(threads_, ms); }

    void letGo()
    {
        if (!std::exchange(lettingGo_, true))
            shared_->letGo.release(threads_);
    }

    // A held thread let go by itself before letGo().
    bool timedOut() const { return shared_->timedOut; }

private:
    struct Shared {
        QSemaphore holding;
        QSemaphore letGo;
        std::atomic<bool> timedOut { false };
    };

    const int threads_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    bool lettingGo_ = false;
};
