#pragma once

#include "plugins/firebase_core/local_action_page.h"
#include "plugins/firebase_core/local_action_request.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class LocalAccountStore;
class QThread;

// What one program on this computer may hold of the server. At most `openConnections` are open, so a
// flood cannot take the process's file descriptors; a new one past them closes the open connection that
// has sent the least for the longest, so held connections cannot keep a browser's link waiting. A
// request not wholly in by `requestDeadline` after its connection opened is answered 408, however slowly
// it trickles.
struct ActionLinkLimits {
    int openConnections = 32;
    std::chrono::milliseconds requestDeadline = std::chrono::seconds(5);
};

// Serves the embedded service's action links (verification and password reset) on 127.0.0.1 while
// the program runs, on a thread of its own so a slow password hash never stalls the window. Only
// this computer can reach it; requests naming another host are refused. Codes and passwords are
// never written to the log.
class LocalActionLinkServer {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Refused requests are logged one per spell of `refusalLogSpell`, with a count of the others. The
    // spells follow `clock` (a test's own sets how many requests fall in one, however slow the machine).
    explicit LocalActionLinkServer(std::shared_ptr<LocalAccountStore> store,
        std::chrono::milliseconds refusalLogSpell = std::chrono::minutes(1), ActionLinkLimits limits = {},
        Clock clock = std::chrono::steady_clock::now);
    ~LocalActionLinkServer();

    LocalActionLinkServer(const LocalActionLinkServer&) = delete;
    LocalActionLinkServer& operator=(const LocalActionLinkServer&) = delete;

    // Listens on the port (0: one the system picks); false with the reason when it cannot.
    bool start(uint16_t port, std::string* why);
    uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>/action", the address the mails' links point at.
    std::string actionUrl() const;

private:
    class Listener;
    std::shared_ptr<LocalAccountStore> store_;
    std::chrono::milliseconds refusalLogSpell_;
    ActionLinkLimits limits_;
    Clock clock_;
    std::unique_ptr<QThread> thread_;
    Listener* listener_ = nullptr; // lives on thread_
    uint16_t port_ = 0;
};
