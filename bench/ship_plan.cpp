/*
 * Builds a repeatable plan by drawing the fields of row after row from one pseudo-random sequence
 * with a fixed start, so adding, dropping or reordering a draw changes what later draws give.
 */
#include "ship_plan.h"

#include "models/data_info.h"

#include <cstdint>
#include <cstdio>
#include <string>

std::vector<DataInfo> shipPlan(int count)
{
    std::vector<DataInfo> rows;
    rows.reserve(static_cast<size_t>(count));
    uint32_t seed = 12345;
    // The low bits of such a generator, modulo 2^32, repeat after short periods, so the low eight
    // are shifted out before the remainder is taken.
    auto next = [&seed](uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int i = 0; i < count; ++i) {
        const int group = static_cast<int>(next(24));
        const int offset = next(3) == 0 ? 1 : static_cast<int>(next(2)) * 2;
        // Group 2 gives bays 9 and 11 for offsets 0 and 2, and the even bay 10 between them for
        // offset 1.
        const int bay = group * 4 + 1 + offset;
        const int row = static_cast<int>(next(25));
        const bool deck = next(2) == 0;
        const int tier = deck ? 82 + 2 * static_cast<int>(next(9)) : 2 + 2 * static_cast<int>(next(10));
        char baroti[8];
        std::snprintf(baroti, sizeof baroti, "%02d%02d%02d", bay, row, tier);
        char number[16];
        std::snprintf(number, sizeof number, "MSCU%07d", i);
        DataInfo info;
        info.id = i + 1;
        info.baroti = baroti;
        info.containerNumber = number;
        info.cargoWeightMt = std::to_string(5 + static_cast<int>(next(250)) / 10.0);
        char port[8];
        std::snprintf(port, sizeof port, "PORT%02u", next(12));
        info.portOfDestination = port;
        info.isTemp = std::string(next(5) == 0 ? "0" : "");
        if (next(20) == 0)
            info.imo = "IMO";
        rows.push_back(std::move(info));
    }
    return rows;
}

SharedRows<DataInfo> sharedShipPlan(int count)
{
    return shipPlan(count);
}
