#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DataInfo;

// One entry of the destination palette: a fill colour (0xAARRGGBB) and its name.
struct MappingColor {
    uint32_t color;
    const char* name;
};

// Ports take these colours in the order in which they first appear among the stowage rows.
inline constexpr std::array<MappingColor, 15> destinationPalette { {
    { 0xFFCCCC00, "Green-Yellow" },
    { 0xFFF79646, "Orange" },
    { 0xFFFFFF99, "Yellow" },
    { 0xFF99FF99, "Lt green" },
    { 0xFFFFCC99, "Lt orange" },
    { 0xFF66FFFF, "Lt blue" },
    { 0xFFFF0000, "Red" },
    { 0xFF009900, "Dk green" },
    { 0xFF3399FF, "Blue" },
    { 0xFF00CC66, "Green" },
    { 0xFF0066CC, "Dk blue" },
    { 0xFFFF7C80, "Red-orange" },
    { 0xFFCC99FF, "Red-Blue" },
    { 0xFFFF99CC, "Dk pink" },
    { 0xFFFFC7CE, "Pink" },
} };

// The colour of the n-th port (0-based). A plan with more ports than the palette has entries starts
// the palette again, so every port is painted and summed.
inline constexpr uint32_t destinationColorAt(size_t portIndex)
{
    return destinationPalette[portIndex % destinationPalette.size()].color;
}

struct DestinationColor {
    std::string destination;
    uint32_t color;
};

// Every port of discharge among the rows with a valid position, once, in the order of its first
// appearance, with its colour. The painted cells and the port summary both take their colours from it.
std::vector<DestinationColor> destinationColors(const std::vector<DataInfo>& rows);
