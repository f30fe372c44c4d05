#pragma once

#include <QThreadPool>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

// The few threads the hosted service's requests run on. The program's pool ends where the store worker
// does (docs/layout.md, "The program's end"): the transfers under way are stopped, later jobs refused,
// and the threads joined within a bound, so no request runs on while the statics it uses are destroyed.
class NetworkPool {
public:
    // How long the end waits for the threads: a stopped transfer notices within about a second.
    static constexpr std::chrono::milliseconds endBound { 5000 };

    // The program's pool.
    static NetworkPool& instance();

    // A pool of its own (tests); its destructor ends it.
    NetworkPool();
    ~NetworkPool();
    NetworkPool(const NetworkPool&) = delete;
    NetworkPool& operator=(const NetworkPool&) = delete;

    // Runs `job` on one of the pool's threads; an HTTP transfer it makes there stops at the pool's end.
    // False, and the job dropped unrun, once the pool has ended.
    bool start(std::function<void()> job);

    // Refuses every later job, stops the transfers under way and waits up to `bound` for the threads to
    // end. True when every thread has ended (then or at an earlier call).
    bool shutDown(std::chrono::milliseconds bound = endBound);

private:
    std::mutex mutex_;
    bool closed_ = false;
    std::atomic<bool> stopping_ { false };
    QThreadPool pool_;
};
