/*
 * Keeps type-erased services in one map behind one mutex. That mutex is not recursive, so
 * replaced, rejected or cleared services move into locals that outlive the lock, and their
 * destructors may call the locator again. Lookups return raw pointers that carry no ownership.
 */
#include "platform_base/service_locator.h"

#include <map>
#include <mutex>

namespace {

std::mutex locatorMutex;

// Built on first use, so another file's static initialiser can already register a service.
std::map<std::type_index, std::shared_ptr<void>>& services()
{
    static std::map<std::type_index, std::shared_ptr<void>> map;
    return map;
}

} // namespace

void ServiceLocator::store(std::type_index type, std::shared_ptr<void> service)
{
    std::shared_ptr<void> previous;
    {
        std::lock_guard lock(locatorMutex);
        auto& slot = services()[type];
        previous = std::exchange(slot, std::move(service));
        // A null service, as remove() passes, leaves no empty entry behind.
        if (!slot)
            services().erase(type);
    }
}

void* ServiceLocator::storeIfAbsent(std::type_index type, std::shared_ptr<void> service)
{
    std::shared_ptr<void> unused; // a default that lost the race is dropped outside the lock
    std::lock_guard lock(locatorMutex);
    auto& slot = services()[type];
    if (!slot)
        slot = std::move(service);
    else
        unused = std::move(service);
    return slot.get();
}

void* ServiceLocator::lookup(std::type_index type)
{
    std::lock_guard lock(locatorMutex);
    auto it = services().find(type);
    return it == services().end() ? nullptr : it->second.get();
}

void ServiceLocator::reset()
{
    std::map<std::type_index, std::shared_ptr<void>> old;
    {
        std::lock_guard lock(locatorMutex);
        old.swap(services());
    }
}
