/*
 * Converts logical placement to device pixels: at 120 DPI the factor is 1.25, so 15 becomes 18.75
 * and is cut to 18.
 */
#include "host/window_geometry.h"

namespace {
int Scale(unsigned int value, double factor)
{
    return static_cast<int>(value * factor);
}
} // namespace

ScaledPlacement ScaleForDpi(const Point& origin, const Size& size, unsigned int dpi)
{
    const double factor = dpi / 96.0;
    return { Scale(origin.x, factor), Scale(origin.y, factor), Scale(size.width, factor), Scale(size.height, factor) };
}
