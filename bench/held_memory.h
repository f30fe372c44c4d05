#pragma once

#include "common/store/sql_helper_voyage.h"
#include "process_memory.h"
#include "ui_thread_wait.h"

#include <QFuture>
#include <QThreadPool>
#include <benchmark/benchmark.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

// What a job leaves the process holding once it is over: the window's loop runs on (asleep) until the
// shared pool and the store worker have nothing left to do and `settleMs` have passed, as an officer
// would look at the outcome. Counters: `held_MB`, the resident size then, and `in_use_MB`, what the
// allocator has handed out and not got back (the rest of `held_MB` is freed memory the process keeps,
// and the program, libraries and stacks).
namespace held_memory {

inline double inUseMb()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
#else
    return 0;
#endif
}

inline void count(benchmark::State& bench, int settleMs, int patienceMs)
{
    QFuture<void> storeIdle = SqlHelperVoyage::run([](SQLite::Database&) {});
    waitUntil(
        [&] { return storeIdle.isFinished() && QThreadPool::globalInstance()->activeThreadCount() == 0; }, patienceMs);
    waitUntil([] { return false; }, settleMs);
    bench.counters["held_MB"] = process_memory::residentMb();
    bench.counters["in_use_MB"] = inUseMb();
}

} // namespace held_memory
