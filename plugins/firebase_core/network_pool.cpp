#include "plugins/firebase_core/network_pool.h"

#include "plugins/firebase_core/http_client.h"

#include <QCoreApplication>
#include <QDebug>
#include <cstdlib>
#include <exception>
#include <utility>

namespace {

void endTheProgramsPool()
{
    NetworkPool::instance().shutDown();
}

} // namespace

NetworkPool& NetworkPool::instance()
{
    // Never destroyed, only ended, as the store worker is: at the application object's end (its post
    // routine), or at exit without one, before the statics that a request uses are destroyed.
    static NetworkPool* pool = [] {
        auto* made = new NetworkPool;
        qAddPostRoutine(endTheProgramsPool);
        std::atexit(endTheProgramsPool);
        return made;
    }();
    return *pool;
}

NetworkPool::NetworkPool()
{
    pool_.setMaxThreadCount(4);
}

NetworkPool::~NetworkPool()
{
    shutDown();
}

bool NetworkPool::start(std::function<void()> job)
{
    std::lock_guard lock(mutex_);
    if (closed_)
        return false;
    pool_.start([this, job = std::move(job)] {
        HttpClient::StopWhen stop(stopping_);
        try {
            job();
        } catch (const std::exception& error) {
            qWarning("a network job failed: %s", error.what());
        } catch (...) {
            qWarning("a network job failed");
        }
    });
    return true;
}

bool NetworkPool::shutDown(std::chrono::milliseconds bound)
{
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    stopping_ = true;
    const bool ended = pool_.waitForDone(static_cast<int>(bound.count()));
    if (!ended)
        qWarning("the network requests did not end within %lld ms", static_cast<long long>(bound.count()));
    return ended;
}
