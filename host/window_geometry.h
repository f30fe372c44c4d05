#pragma once

// Placement of the host window: logical values (96 DPI) and their scaling to a monitor's DPI.
struct Point {
    unsigned int x;
    unsigned int y;
};

struct Size {
    unsigned int width;
    unsigned int height;
};

struct ScaledPlacement {
    int x;
    int y;
    int width;
    int height;

    bool operator==(const ScaledPlacement&) const = default;
};

// Each value times dpi / 96, truncated towards zero.
ScaledPlacement ScaleForDpi(const Point& origin, const Size& size, unsigned int dpi);
