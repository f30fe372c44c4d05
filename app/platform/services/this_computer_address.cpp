#include "platform/services/this_computer_address.h"

#include <QHostAddress>
#include <algorithm>
#include <optional>

namespace {

constexpr quint32 loopbackNetwork = 127;
// An IPv6 address whose first 80 bits are zero may hold an IPv4 one in its last 32.
constexpr int zeroPrefixBytes = 10;
constexpr quint8 mappedMarker = 0xff;

// The IPv4 address an IPv6 one carries in the mapped (::ffff:a.b.c.d) or compatible (::a.b.c.d) form.
std::optional<quint32> carriedIpv4(const QHostAddress& address)
{
    const Q_IPV6ADDR bytes = address.toIPv6Address();
    if (!std::all_of(bytes.c, bytes.c + zeroPrefixBytes, [](quint8 byte) { return byte == 0; }))
        return std::nullopt;
    const bool mapped = bytes[10] == mappedMarker && bytes[11] == mappedMarker;
    const bool compatible = bytes[10] == 0 && bytes[11] == 0;
    if (!mapped && !compatible)
        return std::nullopt;
    return quint32(bytes[12]) << 24 | quint32(bytes[13]) << 16 | quint32(bytes[14]) << 8 | quint32(bytes[15]);
}

} // namespace

bool reachesThisComputer(const QHostAddress& address)
{
    std::optional<quint32> ipv4;
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        ipv4 = address.toIPv4Address();
    else if (address.protocol() == QAbstractSocket::IPv6Protocol && address.isLoopback())
        return true;
    else if (address.protocol() == QAbstractSocket::IPv6Protocol)
        ipv4 = carriedIpv4(address);
    return ipv4 && (*ipv4 == 0 || *ipv4 >> 24 == loopbackNetwork);
}
