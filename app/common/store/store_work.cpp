/*
 * Counts the work in progress so that a quit can wait for it. begin adds a name to a shared list
 * and hands out a Hold; releasing the Hold takes the name off, and the release that empties the
 * list finishes the futures close gave out. The state sits behind a shared pointer and one mutex,
 * so a Hold may outlive the StoreWork that made it.
 */
#include "common/store/store_work.h"

#include <QPromise>
#include <algorithm>
#include <mutex>
#include <utility>

struct StoreWork::Shared {
    std::mutex mutex;
    bool closed = false;
    std::vector<std::string> holding;
    std::vector<std::shared_ptr<QPromise<void>>> waiting;
};

StoreWork::Hold::Hold(std::shared_ptr<Shared> shared, std::string what)
    : shared_(std::move(shared))
    , what_(std::move(what))
{
}

StoreWork::Hold::~Hold()
{
    release();
}

void StoreWork::Hold::release()
{
    // Taking the pointer out first is what makes a second release, or the destructor after a
    // release, do nothing.
    const std::shared_ptr<Shared> shared = std::exchange(shared_, nullptr);
    if (!shared)
        return;
    std::vector<std::shared_ptr<QPromise<void>>> done;
    {
        std::lock_guard lock(shared->mutex);
        // The same name can be held twice; one release erases one entry, and since the texts are
        // equal it does not matter which.
        const auto held = std::find(shared->holding.begin(), shared->holding.end(), what_);
        if (held != shared->holding.end())
            shared->holding.erase(held);
        if (shared->holding.empty())
            done.swap(shared->waiting);
    }
    // Outside the lock: a continuation that runs at once may begin or close again.
    for (const auto& promise : done)
        promise->finish();
}

StoreWork::StoreWork()
    : shared_(std::make_shared<Shared>())
{
}

StoreWork::~StoreWork()
{
    // A quit still waiting is not kept waiting for work that went with its screen.
    std::vector<std::shared_ptr<QPromise<void>>> done;
    {
        std::lock_guard lock(shared_->mutex);
        done.swap(shared_->waiting);
    }
    // Finished explicitly, because a QPromise destroyed unfinished cancels its future. Holds
    // released later find the waiting list empty, so no promise is finished twice.
    for (const auto& promise : done)
        promise->finish();
}

std::shared_ptr<StoreWork::Hold> StoreWork::begin(const std::string& what)
{
    std::lock_guard lock(shared_->mutex);
    if (shared_->closed)
        return nullptr;
    // Added under the same lock that checked closed, so close either sees this work or prevents
    // it.
    shared_->holding.push_back(what);
    return std::make_shared<Hold>(shared_, what);
}

QFuture<void> StoreWork::close()
{
    std::lock_guard lock(shared_->mutex);
    shared_->closed = true;
    if (shared_->holding.empty())
        return QtFuture::makeReadyFuture();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    shared_->waiting.push_back(promise);
    return promise->future();
}

void StoreWork::reopen()
{
    std::lock_guard lock(shared_->mutex);
    shared_->closed = false;
}

bool StoreWork::isClosed() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->closed;
}

std::vector<std::string> StoreWork::holding() const
{
    std::lock_guard lock(shared_->mutex);
    std::vector<std::string> names;
    for (const std::string& what : shared_->holding) {
        if (std::find(names.begin(), names.end(), what) == names.end())
            names.push_back(what);
    }
    return names;
}

std::string StoreWork::droppedText(const std::string& what)
{
    return "The " + what + " was not started: your work is being saved to quit.";
}

std::string StoreWork::waitText(const std::vector<std::string>& holding)
{
    if (holding.empty())
        return "Saving your work in the Documents folder...";
    std::string names;
    for (size_t i = 0; i < holding.size(); ++i) {
        // Names come without an article, since "the" is added here. Three names a, b, c give "the
        // a, the b and the c".
        if (i > 0)
            names += i + 1 == holding.size() ? " and the " : ", the ";
        names += holding[i];
    }
    return "Waiting for the " + names + " to be stored; your work is saved after "
        + (holding.size() == 1 ? "it." : "them.");
}
