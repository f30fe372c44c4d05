#pragma once

#include <string>

// How an address of the hosted service is judged: by libcurl's own parser, so the host judged is the
// host the requests go to.
class ServiceAddress {
public:
    enum class Kind {
        unusable, // not an http(s) address with a host, or one with user info before the host
        secure, // https, anywhere
        thisComputer, // plain http to a loopback host (the hosted service's local emulators)
        elsewhere, // plain http to another machine
    };

    static Kind of(const std::string& address);
    // Passwords and tokens travel to these: https always, plain http only to this computer.
    static bool acceptable(const std::string& address);
};
