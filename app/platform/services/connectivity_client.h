#pragma once

#include <QFuture>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class ConnectivityResult { wifi, mobile, ethernet, vpn, bluetooth, other, none };

// "wifi", "mobile", ... as the connectivity service names them; unknown names read as other.
ConnectivityResult connectivityResultFromName(const std::string& name);

// One subscriber's hold on the stream of changes. Cancelling (or dropping the handle) stops the
// deliveries to that subscriber only; the others keep theirs.
class ConnectivitySubscription {
public:
    ConnectivitySubscription() = default;
    explicit ConnectivitySubscription(std::function<void()> cancel);
    ConnectivitySubscription(ConnectivitySubscription&& other) noexcept;
    ConnectivitySubscription& operator=(ConnectivitySubscription&& other) noexcept;
    ConnectivitySubscription(const ConnectivitySubscription&) = delete;
    ConnectivitySubscription& operator=(const ConnectivitySubscription&) = delete;
    ~ConnectivitySubscription();

    void cancel();
    bool isActive() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

// The system's network state: a one-time query and a stream of changes, each a list of results (a
// machine can be on several networks). The service sends a change only when the list differs from the
// last one it sent, and sends the current list soon after the stream starts.
//
// Any number of subscribers may watch (the application-wide online state and a screen's own watch).
// The stream starts with the first one; a later subscriber gets the last list sent so far soon after
// subscribing, then every change. Events arrive on the UI thread.
class ConnectivityClient {
public:
    using ServiceKey = ConnectivityClient;

    using Listener = std::function<void(const std::vector<ConnectivityResult>&)>;

    ConnectivityClient();
    virtual ~ConnectivityClient();

    virtual QFuture<std::vector<ConnectivityResult>> checkConnectivity() = 0;
    [[nodiscard]] ConnectivitySubscription subscribe(Listener listener);
    int subscriberCount() const;

    // Over the channels "vantrel/connectivity" (method "check") and "vantrel/connectivity_status" (events).
    static ConnectivityClient& instance();

protected:
    // Called at the first subscription: start sending changes to publish().
    virtual void startWatching() { }
    // Hands a change to every subscriber, on the calling thread (the UI thread).
    void publish(const std::vector<ConnectivityResult>& results);
    // publish() as a callable that outlives nothing: once the client is gone it does nothing.
    Listener publisher() const;

private:
    struct Subscribers;
    static void deliver(
        const std::shared_ptr<Subscribers>& subscribers, const std::vector<ConnectivityResult>& results);
    std::shared_ptr<Subscribers> subscribers_;
};
