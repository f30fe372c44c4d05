// The fuzz targets the seed replay program holds, each under its file's name.
#pragma once

#include <cstddef>
#include <cstdint>

struct FuzzTarget {
    const char* name;
    int (*run)(const std::uint8_t* data, std::size_t size);
};

extern const FuzzTarget fuzzTargets[];
extern const std::size_t fuzzTargetCount;
