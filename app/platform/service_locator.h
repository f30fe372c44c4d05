#pragma once

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <utility>

// Process-wide objects looked up by their type (one per type).
//
//   ServiceLocator::put(std::make_shared<ThemeController>());   // runs its onInit() when it has one
//   ThemeController& theme = ServiceLocator::find<ThemeController>();
//
// find() of a type never registered throws std::logic_error: a missing registration is a programming
// fault. Tests call reset() to start clean.
class ServiceLocator {
public:
    template <class T> static T& put(std::shared_ptr<T> service)
    {
        T& ref = *service;
        store(typeid(T), std::shared_ptr<void>(std::move(service)));
        if constexpr (requires(T & t) { t.onInit(); })
            ref.onInit();
        return ref;
    }

    template <class T> static T& find()
    {
        void* found = lookup(typeid(T));
        if (!found)
            throw std::logic_error(std::string("no service registered for ") + typeid(T).name());
        return *static_cast<T*>(found);
    }

    template <class T> static bool isRegistered() { return lookup(typeid(T)) != nullptr; }

    template <class T> static void remove() { store(typeid(T), nullptr); }

    static void reset();

private:
    static void store(std::type_index type, std::shared_ptr<void> service);
    static void* lookup(std::type_index type);
};
