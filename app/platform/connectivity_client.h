#pragma once

#include <QFuture>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class ConnectivityResult { wifi, mobile, ethernet, vpn, bluetooth, other, none };

// "wifi", "mobile", ... as the connectivity service names them; unknown names read as other.
std::string connectivityResultName(ConnectivityResult result);
ConnectivityResult connectivityResultFromName(const std::string& name);

// The system's network state: a one-time query and a stream of changes, each a list of results (a
// machine can be on several networks). The service sends a change only when the list differs from the
// last one it sent, and sends the current list soon after subscribing.
class ConnectivityClient {
public:
    using ServiceKey = ConnectivityClient;

    using Listener = std::function<void(const std::vector<ConnectivityResult>&)>;

    virtual ~ConnectivityClient() = default;
    virtual QFuture<std::vector<ConnectivityResult>> checkConnectivity() = 0;
    // Events arrive on the UI thread. One subscriber at a time: a new one replaces the old.
    virtual void subscribe(Listener listener) = 0;

    // Over the channels "vantrel/connectivity" (method "check") and "vantrel/connectivity_status" (events).
    static ConnectivityClient& instance();
};
