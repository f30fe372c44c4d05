#pragma once

#include <cstdio>
#include <string>

// A BAPLIE message of `count` containers as a large vessel's file holds them (about 200 bytes each):
// bays 01 to 95, rows 00 to 24, hold tiers 02 to 20 and deck tiers 82 to 98, so every position is
// valid (positions repeat past a ship's size); a fifth of the boxes reefers, one in twenty with
// dangerous goods, a dozen ports of discharge.
inline std::string stowageMessage(int count)
{
    std::string text = "UNB+UNOA:2+SENDR+RECVR+240305:1412+1'\nUNH+1+BAPLIE:D:95B:UN:SMDG22'\nBGM++1+9'\n"
                       "DTM+137:202403051412:203'\nTDT+20+07W+++ABC:172:20'\nRFF+VON:07W'\n";
    text.reserve(text.size() + static_cast<std::size_t>(count) * 220);
    char segment[512];
    for (int i = 0; i < count; ++i) {
        const int bay = 1 + 2 * ((i / 475) % 48);
        const int row = (i / 19) % 25;
        const int level = i % 19;
        const int tier = level < 10 ? 2 + 2 * level : 82 + 2 * (level - 10);
        const char* temperature = i % 5 == 0 ? "TMP+2+-18.0:CEL'\n" : "";
        const char* danger = i % 20 == 7 ? "DGS+IMD+3+1203'\n" : "";
        std::snprintf(segment, sizeof segment,
            "LOC+147+%02d%02d%02d::5'\nFTX+AAA+++FROZEN FISH'\nMEA+VGM++KGM:%d'\n%sLOC+9+NLRTM'\nLOC+11+PORT%02d'\n"
            "RFF+BM:1'\nEQD+CN+MSCU%07d+45R1+++5'\nNAD+CA+ABC:172:20'\n%s",
            bay, row, tier, 20000 + i % 9000, temperature, i % 12, i, danger);
        text += segment;
    }
    text += "UNT+" + std::to_string(count * 9 + 7) + "+1'\nUNZ+1+1'\n";
    return text;
}
