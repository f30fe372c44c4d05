#pragma once

#include <cstdint>
#include <string>

// One row of the port summary: the containers of one port of discharge, 20-foot (odd bays) and
// 40-foot (even bays), with their unrounded weights in tonnes.
struct MappingDisplayData {
    uint32_t color = 0;
    std::string destination;
    int count20 = 0;
    int count40 = 0;
    double weight20 = 0;
    double weight40 = 0;
};
