#pragma once

#include <cstdint>

struct DataInfo;

// Fill and border colours of the bay grid, as 0xAARRGGBB.
namespace BayColors {
constexpr uint32_t white = 0xFFFFFFFF;
constexpr uint32_t grey = 0xFF9E9E9E;
constexpr uint32_t black = 0xFF000000;
} // namespace BayColors

// One cell of a bay group's grid: a label (row or tier number), an empty slot or a placed container.
struct BayDisplayData {
    // -1 for nothing; a row or tier number on label cells; the rounded weight in tonnes on a container's cell.
    int value = -1;
    uint32_t color = BayColors::white;
    uint32_t borderColor = BayColors::white;
    // The stowage row drawn here. It points into the list the grid was computed from, which the owner of
    // the grid keeps alive as long as the grid.
    const DataInfo* container = nullptr;
};
