/*
 * Turns the platform's network-state messages into lists of ConnectivityResult and passes them to
 * the subscribers. The first subscribe() starts the event stream; each event is decoded, moved to
 * the UI thread, kept as the last list and then handed to the listeners. Subscriptions and the
 * publisher hold only weak references to the shared table, so they may outlive the client. The
 * table has no lock, so subscribing, cancelling and delivering belong on one thread.
 */
#include "platform/services/connectivity_client.h"
#include "platform_base/service_locator.h"

#include "engine/method_channel.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

namespace {

constexpr std::array<std::pair<ConnectivityResult, const char*>, 7> names { {
    { ConnectivityResult::wifi, "wifi" },
    { ConnectivityResult::mobile, "mobile" },
    { ConnectivityResult::ethernet, "ethernet" },
    { ConnectivityResult::vpn, "vpn" },
    { ConnectivityResult::bluetooth, "bluetooth" },
    { ConnectivityResult::other, "other" },
    { ConnectivityResult::none, "none" },
} };

// A value that is not an array gives an empty list, while an item that is not a string stays in
// the list as other.
std::vector<ConnectivityResult> resultsFromJson(const engine::Json& value)
{
    std::vector<ConnectivityResult> results;
    if (value.is_array()) {
        for (const auto& item : value)
            results.push_back(connectivityResultFromName(item.is_string() ? item.get<std::string>() : ""));
    }
    return results;
}

class ChannelConnectivityClient final : public ConnectivityClient {
public:
    QFuture<std::vector<ConnectivityResult>> checkConnectivity() override
    {
        return engine::MethodChannel("vantrel/connectivity").invokeMethod("check").then([](const engine::Json& value) {
            return resultsFromJson(value);
        });
    }

protected:
    void startWatching() override
    {
        // One listener on the channel fans out to every subscriber.
        engine::EventChannel("vantrel/connectivity_status").listen([publish = publisher()](const engine::Json& event) {
            // The plug-in may send from any thread; subscribers expect the UI thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [publish, results = resultsFromJson(event)] { publish(results); },
                Qt::AutoConnection);
        });
    }
};

} // namespace

struct ConnectivityClient::Subscribers {
    // Ids only grow, so the map's order is the order of subscribing and also that of delivery.
    std::map<int, Listener> listeners;
    int nextId = 0;
    bool started = false;
    std::optional<std::vector<ConnectivityResult>> last;
};

ConnectivitySubscription::ConnectivitySubscription(std::function<void()> cancel)
    : cancel_(std::move(cancel))
{
}

// A moved-from std::function need not be empty, so the source is cleared explicitly; otherwise its
// destructor could cancel the subscription that has just moved here.
ConnectivitySubscription::ConnectivitySubscription(ConnectivitySubscription&& other) noexcept
    : cancel_(std::exchange(other.cancel_, nullptr))
{
}

ConnectivitySubscription& ConnectivitySubscription::operator=(ConnectivitySubscription&& other) noexcept
{
    if (this != &other) {
        cancel();
        cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
}

ConnectivitySubscription::~ConnectivitySubscription()
{
    cancel();
}

void ConnectivitySubscription::cancel()
{
    // The member is emptied before the call, so a second cancel(), or one made from within the
    // callback, does nothing.
    if (auto cancel = std::exchange(cancel_, nullptr))
        cancel();
}

ConnectivityClient::ConnectivityClient()
    : subscribers_(std::make_shared<Subscribers>())
{
}

ConnectivityClient::~ConnectivityClient() = default;

ConnectivitySubscription ConnectivityClient::subscribe(Listener listener)
{
    const int id = subscribers_->nextId++;
    subscribers_->listeners.emplace(id, std::move(listener));
    std::weak_ptr<Subscribers> weak = subscribers_;
    if (subscribers_->last) {
        // A late subscriber learns the current state the way the first one did: as an event, soon after.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak, id] {
                auto subscribers = weak.lock();
                if (!subscribers || !subscribers->last)
                    return;
                // The lookup by id happens when the queued call runs: a subscriber that cancelled
                // meanwhile gets nothing, and one that stayed gets the newest list, not the one
                // from the time it subscribed.
                auto it = subscribers->listeners.find(id);
                if (it != subscribers->listeners.end())
                    it->second(*subscribers->last);
            },
            Qt::QueuedConnection);
    }
    // The flag is never reset, so the stream keeps running after the last subscriber leaves and is
    // not started twice.
    if (!std::exchange(subscribers_->started, true))
        startWatching();
    return ConnectivitySubscription([weak, id] {
        if (auto subscribers = weak.lock())
            subscribers->listeners.erase(id);
    });
}

int ConnectivityClient::subscriberCount() const
{
    return static_cast<int>(subscribers_->listeners.size());
}

void ConnectivityClient::publish(const std::vector<ConnectivityResult>& results)
{
    deliver(subscribers_, results);
}

ConnectivityClient::Listener ConnectivityClient::publisher() const
{
    std::weak_ptr<Subscribers> weak = subscribers_;
    return [weak](const std::vector<ConnectivityResult>& results) {
        if (auto subscribers = weak.lock())
            deliver(subscribers, results);
    };
}

void ConnectivityClient::deliver(
    const std::shared_ptr<Subscribers>& subscribers, const std::vector<ConnectivityResult>& results)
{
    // Stored before any listener runs: one that subscribes during this delivery is not in the
    // snapshot below, but subscribe() finds this list and queues it for the newcomer.
    subscribers->last = results;
    // A listener may cancel itself or others while being called: walk a snapshot of the ids.
    std::vector<int> ids;
    for (const auto& [id, listener] : subscribers->listeners)
        ids.push_back(id);
    for (int id : ids) {
        auto it = subscribers->listeners.find(id);
        if (it == subscribers->listeners.end())
            continue;
        // The copy keeps the callable alive when the listener erases its own map entry while
        // running.
        Listener listener = it->second;
        listener(results);
    }
}

ConnectivityResult connectivityResultFromName(const std::string& name)
{
    for (const auto& [value, text] : names) {
        if (name == text)
            return value;
    }
    return ConnectivityResult::other;
}

ConnectivityClient& ConnectivityClient::instance()
{
    return ServiceLocator::findOr<ConnectivityClient>([] { return std::make_shared<ChannelConnectivityClient>(); });
}
