#pragma once

class QHostAddress;

// Whether a connection to `address` reaches this computer: 127.0.0.0/8 and [::1], the unspecified
// addresses 0.0.0.0 and [::], and those IPv4 ones written as IPv6 (mapped, [::ffff:127.0.0.1], and
// compatible, [::127.0.0.1]). This computer's addresses on its networks are not among them.
bool reachesThisComputer(const QHostAddress& address);
