#pragma once

#include <string>

// One occupied cell of the bay plan: where it is and the port of discharge of its container.
struct MappingInfo {
    int bayIndex = 0;
    int column = 0;
    int row = 0;
    std::string destination;
};
