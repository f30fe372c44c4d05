#pragma once

#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

// Holds every thread of Qt's shared pool until it goes out of scope, so work started meanwhile cannot end
// before the test has done what must come first (closing a screen whose work then has nowhere to land).
// Without it, on a busy machine, a small job can end before its continuation is attached, and the
// continuation then runs at once.
class HeldSharedPool {
public:
    HeldSharedPool()
        : threads_(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < threads_; ++i)
            QThreadPool::globalInstance()->start([this] {
                holding_.release();
                release_.acquire();
            });
    }
    ~HeldSharedPool() { release_.release(threads_); }
    HeldSharedPool(const HeldSharedPool&) = delete;
    HeldSharedPool& operator=(const HeldSharedPool&) = delete;

    // True once every thread is held (jobs started before may still be finishing).
    bool holding(int ms = 10000) { return holding_.tryAcquire(threads_, ms); }

private:
    const int threads_;
    QSemaphore holding_;
    QSemaphore release_;
};
