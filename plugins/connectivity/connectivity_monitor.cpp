/*
 * Works out which kinds of network are in use and passes changes to one listener. The system
 * source prefers Qt's network-information backend and falls back to classifying the interfaces
 * itself. A timer drives poll, which reads the source, compares the list with the last one sent
 * and calls the sink only on a difference. start and stop set and clear that sink, while current
 * reads the source without touching the comparison state.
 */
#include "plugins/connectivity/connectivity_monitor.h"

#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QTimer>
#include <algorithm>

namespace {

NetworkInterfaceState::Kind kindOf(const QNetworkInterface& interface)
{
    using Kind = NetworkInterfaceState::Kind;
    // The type reported by Qt decides first; the name is consulted only when the type settles
    // nothing.
    switch (interface.type()) {
    case QNetworkInterface::Loopback:
        return Kind::loopback;
    case QNetworkInterface::Ethernet:
        return Kind::ethernet;
    case QNetworkInterface::Wifi:
        return Kind::wifi;
    case QNetworkInterface::Ppp:
    case QNetworkInterface::Virtual:
        return Kind::vpn;
    case QNetworkInterface::Ieee1394:
    case QNetworkInterface::Ieee802154:
    case QNetworkInterface::SixLoWPAN:
        return Kind::bluetooth;
    case QNetworkInterface::CanBus:
    case QNetworkInterface::Fddi:
    case QNetworkInterface::Unknown:
    default:
        break;
    }
    // Linux names mobile-broadband and tunnel devices by convention.
    const QString name = interface.name();
    if (name.startsWith("wwan") || name.startsWith("rmnet"))
        return Kind::mobile;
    if (name.startsWith("tun") || name.startsWith("tap") || name.startsWith("wg"))
        return Kind::vpn;
    // Reached by names such as "wlan0" or "wlp2s0" whose type was not recognised.
    if (name.startsWith("wl"))
        return Kind::wifi;
    if (name.startsWith("en") || name.startsWith("eth"))
        return Kind::ethernet;
    return Kind::other;
}

std::vector<std::string> interfaceResults()
{
    std::vector<NetworkInterfaceState> states;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        NetworkInterfaceState state;
        state.kind = kindOf(interface);
        // Both flags are needed: an enabled port with no cable can be up without running.
        state.up = interface.flags().testFlag(QNetworkInterface::IsUp)
            && interface.flags().testFlag(QNetworkInterface::IsRunning);
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            // Link-local addresses are self-assigned, so they do not show that a network was
            // joined. One other address is enough.
            if (!ip.isLoopback() && !ip.isLinkLocal())
                state.hasAddress = true;
        }
        states.push_back(state);
    }
    return ConnectivityMonitor::resultsFromInterfaces(states);
}

std::vector<std::string> backendResults(QNetworkInformation* info)
{
    // Comes before the medium, which may still name a device while the machine is disconnected.
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected)
        return { "none" };
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return { "ethernet" };
    case QNetworkInformation::TransportMedium::Cellular:
        return { "mobile" };
    case QNetworkInformation::TransportMedium::WiFi:
        return { "wifi" };
    case QNetworkInformation::TransportMedium::Bluetooth:
        return { "bluetooth" };
    default:
        return { "other" };
    }
}

} // namespace

std::vector<std::string> ConnectivityMonitor::resultsFromInterfaces(
    const std::vector<NetworkInterfaceState>& interfaces)
{
    using Kind = NetworkInterfaceState::Kind;
    // The table fixes the order of the results, so a different enumeration order does not look
    // like a change to poll. Loopback is left out and thus never counts as a connection.
    const std::pair<Kind, const char*> order[] = {
        { Kind::wifi, "wifi" },
        { Kind::mobile, "mobile" },
        { Kind::ethernet, "ethernet" },
        { Kind::vpn, "vpn" },
        { Kind::bluetooth, "bluetooth" },
        { Kind::other, "other" },
    };
    std::vector<std::string> results;
    for (const auto& [kind, name] : order) {
        // Each kind appears at most once. Wi-Fi and a VPN, both up with addresses, plus Ethernet
        // without an address give "wifi", "vpn".
        const bool present = std::any_of(interfaces.begin(), interfaces.end(),
            [kind = kind](const NetworkInterfaceState& s) { return s.kind == kind && s.up && s.hasAddress; });
        if (present)
            results.emplace_back(name);
    }
    if (results.empty())
        results.emplace_back("none");
    return results;
}

std::vector<std::string> ConnectivityMonitor::systemResults()
{
    // Loading is tried once per process and the outcome is kept, also when it failed.
    static const bool haveBackend = QNetworkInformation::loadDefaultBackend();
    QNetworkInformation* info = haveBackend ? QNetworkInformation::instance() : nullptr;
    // A backend that cannot tell the reachability is passed over on this call only; the next call
    // asks it again.
    if (info && info->reachability() != QNetworkInformation::Reachability::Unknown)
        return backendResults(info);
    return interfaceResults();
}

ConnectivityMonitor::ConnectivityMonitor(Source source, int pollIntervalMs, QObject* parent)
    : QObject(parent)
    , source_(source ? std::move(source) : Source(&ConnectivityMonitor::systemResults))
    , timer_(new QTimer(this))
{
    timer_->setInterval(pollIntervalMs);
    connect(timer_, &QTimer::timeout, this, &ConnectivityMonitor::poll);
}

std::vector<std::string> ConnectivityMonitor::current() const
{
    return source_();
}

void ConnectivityMonitor::start(Sink sink)
{
    sink_ = std::move(sink);
    // Forgets that anything was sent, so a new listener gets the current list even if it equals
    // the last one. The sink must be set before poll, which does nothing without one.
    sentOnce_ = false;
    poll();
    timer_->start();
}

void ConnectivityMonitor::stop()
{
    timer_->stop();
    sink_ = nullptr;
}

void ConnectivityMonitor::poll()
{
    if (!sink_)
        return;
    std::vector<std::string> results = source_();
    if (sentOnce_ && results == lastSent_)
        return;
    // Recorded before the sink runs, so a poll made from inside the sink does not send the same
    // list again.
    sentOnce_ = true;
    lastSent_ = results;
    sink_(results);
}

#include "moc_connectivity_monitor.cpp"
