/*
 * Orders all held connections by one comparison, rank first, and returns the index of the
 * smallest.
 */
#include "plugins/firebase_core/connection_to_close.h"

#include <algorithm>

std::size_t connectionToClose(const std::vector<HeldConnection>& held, std::chrono::steady_clock::time_point now)
{
    const auto rank = [&](const HeldConnection& c) {
        return c.answered ? 2 : now - c.opened < connectionSettling ? 1 : 0;
    };
    const auto ageMs = [&](const HeldConnection& c) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(now - c.opened).count();
    };
    // 100 bytes in 2000 ms against 300 in 3000 ms: 100 * 3000 is less than 300 * 2000, so the
    // first closes. Between settling or answered connections only age counts.
    const auto closesFirst = [&](const HeldConnection& a, const HeldConnection& b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        // Bytes per time open, compared without dividing.
        if (rank(a) == 0 && a.received * ageMs(b) != b.received * ageMs(a))
            return a.received * ageMs(b) < b.received * ageMs(a);
        return a.opened < b.opened;
    };
    return static_cast<std::size_t>(std::min_element(held.begin(), held.end(), closesFirst) - held.begin());
}
