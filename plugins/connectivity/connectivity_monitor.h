#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QTimer;

// One network interface as the monitor sees it.
struct NetworkInterfaceState {
    enum class Kind { ethernet, wifi, mobile, vpn, bluetooth, loopback, other };
    Kind kind = Kind::other;
    bool up = false;
    bool hasAddress = false;
};

// Watches the machine's network state and reports it as a list of result names ("wifi", "ethernet",
// ..., "none"), sending a change only when the list differs from the last one sent. It uses the
// system's network-information backend when there is one, else polls the network interfaces.
class ConnectivityMonitor : public QObject {
    Q_OBJECT
public:
    using Source = std::function<std::vector<std::string>()>;
    using Sink = std::function<void(const std::vector<std::string>&)>;

    // `source` gives the current results; the default reads the system.
    explicit ConnectivityMonitor(Source source = {}, int pollIntervalMs = 3000, QObject* parent = nullptr);

    std::vector<std::string> current() const;
    // Starts sending; the current list goes out at once.
    void start(Sink sink);
    void stop();
    // Reads the state now and sends it when it differs.
    void poll();

    // Results of a set of interfaces: those up with an address, by kind, in a fixed order; none when empty.
    static std::vector<std::string> resultsFromInterfaces(const std::vector<NetworkInterfaceState>& interfaces);
    static std::vector<std::string> systemResults();

private:
    Source source_;
    Sink sink_;
    QTimer* timer_;
    std::vector<std::string> lastSent_;
    bool sentOnce_ = false;
};
