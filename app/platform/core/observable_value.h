#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

// A value that tells its listeners when it changes (setting an equal value tells no one).
//
//   ObservableValue<ThemeMode> mode { ThemeMode::system };
//   mode.listen(this, [this](const ThemeMode& m) { applyTheme(m); });   // dropped when `this` is gone
//   mode.set(ThemeMode::dark);
//
// Listeners run on the thread that calls set(), in the order they subscribed. UI thread only.
template <class T> class ObservableValue {
public:
    using Listener = std::function<void(const T&)>;

    ObservableValue() = default;
    explicit ObservableValue(T initial)
        : value_(std::move(initial))
    {
    }
    ObservableValue(const ObservableValue&) = delete;
    ObservableValue& operator=(const ObservableValue&) = delete;

    const T& get() const { return value_; }
    operator const T&() const { return value_; }

    void set(T value)
    {
        if (value == value_)
            return;
        value_ = std::move(value);
        notify();
    }

    // Subscribes for as long as `context` lives (nullptr: as long as the value).
    void listen(QObject* context, Listener listener)
    {
        listeners_.push_back({ context, context != nullptr, std::move(listener) });
    }

    void notify()
    {
        std::erase_if(listeners_, [](const Entry& entry) { return entry.hasContext && entry.context.isNull(); });
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot) {
            if (entry.hasContext && entry.context.isNull())
                continue;
            entry.listener(value_);
        }
    }

private:
    struct Entry {
        QPointer<QObject> context;
        bool hasContext;
        Listener listener;
    };

    T value_ {};
    std::vector<Entry> listeners_;
};
