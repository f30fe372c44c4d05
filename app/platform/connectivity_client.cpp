/*
 * Implements the network-state client over two channels: a method call answers a single query, and
 * an event stream feeds the subscriber. Both payloads go through the same JSON conversion, which
 * finds enum values in a name table that also serves the opposite direction.
 */
#include "platform/connectivity_client.h"
#include "platform_base/service_locator.h"

#include "engine/method_channel.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <array>

namespace {

// The size must equal the number of rows: a row too many does not compile, and a larger size would
// leave entries with a null name.
constexpr std::array<std::pair<ConnectivityResult, const char*>, 7> names { {
    { ConnectivityResult::wifi, "wifi" },
    { ConnectivityResult::mobile, "mobile" },
    { ConnectivityResult::ethernet, "ethernet" },
    { ConnectivityResult::vpn, "vpn" },
    { ConnectivityResult::bluetooth, "bluetooth" },
    { ConnectivityResult::other, "other" },
    { ConnectivityResult::none, "none" },
} };

// Anything but an array gives an empty list, which is not the same as a list holding none.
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
    // The continuation names no context, so unlike subscribe() nothing here moves the answer to
    // the UI thread. A failed call skips the conversion and fails the returned future.
    QFuture<std::vector<ConnectivityResult>> checkConnectivity() override
    {
        return engine::MethodChannel("vantrel/connectivity").invokeMethod("check").then([](const engine::Json& value) {
            return resultsFromJson(value);
        });
    }

    void subscribe(Listener listener) override
    {
        // The event is converted before the hand-over, so the queued call does not depend on the
        // reference. Sent from the UI thread, the listener runs at once; from another, it is
        // queued.
        engine::EventChannel("vantrel/connectivity_status").listen([listener](const engine::Json& event) {
            // The plug-in may send from any thread; listeners expect the UI thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [listener, results = resultsFromJson(event)] { listener(results); },
                Qt::AutoConnection);
        });
    }
};

} // namespace

std::string connectivityResultName(ConnectivityResult result)
{
    for (const auto& [value, name] : names) {
        if (value == result)
            return name;
    }
    return "other";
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
