#pragma once

#include "platform_base/platform_base_export.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <utility>

// The one registry of process-wide services, one per type.
//
//   ServiceLocator::put(std::make_shared<ThemeController>());   // runs its onInit() when it has one
//   ThemeController& theme = ServiceLocator::find<ThemeController>();
//
// A service interface names itself as the key (`using ServiceKey = Clock;`), so an implementation or a
// test double is registered under its interface: put(std::make_shared<FixedClock>(...)) replaces the
// Clock. Each interface keeps a typed accessor (Clock::instance()) that reads the registry and falls
// back to its default implementation.
//
// find() of a type never registered throws std::logic_error: a missing registration is a programming
// fault. Tests call reset() to start clean (every service then falls back to its default).
class PLATFORM_BASE_EXPORT ServiceLocator {
    template <class T> struct KeyOf {
        using type = T;
    };
    template <class T>
    requires requires { typename T::ServiceKey; }
    struct KeyOf<T> {
        using type = typename T::ServiceKey;
    };

public:
    template <class T> using Key = typename KeyOf<T>::type;

    template <class T> static T& put(std::shared_ptr<T> service)
    {
        T& ref = *service;
        std::shared_ptr<Key<T>> keyed = std::move(service);
        store(typeid(Key<T>), std::shared_ptr<void>(std::move(keyed)));
        if constexpr (requires(T & t) { t.onInit(); })
            ref.onInit();
        return ref;
    }

    template <class T> static T& find()
    {
        void* found = lookup(typeid(Key<T>));
        if (!found)
            throw std::logic_error(std::string("no service registered for ") + typeid(Key<T>).name());
        return *static_cast<T*>(static_cast<Key<T>*>(found));
    }

    // The registered service, or the default that makeDefault builds, registered on first use.
    template <class T> static T& findOr(const std::function<std::shared_ptr<T>()>& makeDefault)
    {
        if (void* found = lookup(typeid(T)))
            return *static_cast<T*>(found);
        // Built outside the registry's lock: a default may itself read other services.
        std::shared_ptr<T> made = makeDefault();
        return *static_cast<T*>(storeIfAbsent(typeid(T), std::shared_ptr<void>(std::move(made))));
    }

    template <class T> static bool isRegistered() { return lookup(typeid(Key<T>)) != nullptr; }

    template <class T> static void remove() { store(typeid(Key<T>), nullptr); }

    static void reset();

private:
    static void store(std::type_index type, std::shared_ptr<void> service);
    static void* storeIfAbsent(std::type_index type, std::shared_ptr<void> service);
    static void* lookup(std::type_index type);
};
