#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

// What the link server knows of an open connection when it must free a place for a new one.
struct HeldConnection {
    std::chrono::steady_clock::time_point opened;
    long long received = 0; // bytes of its request read so far
    bool answered = false;
};

// A browser sends its head as soon as its connection opens; a connection this young has not been slow yet.
constexpr std::chrono::milliseconds connectionSettling { 1000 };

// Which of `held` (not empty) is closed for a new connection: of those still unanswered and older than
// `connectionSettling`, the one that has sent the fewest bytes for the time it has been open, the older
// on a tie; else the oldest unanswered one; else the oldest, whose answer may still be on its way.
std::size_t connectionToClose(const std::vector<HeldConnection>& held, std::chrono::steady_clock::time_point now);
