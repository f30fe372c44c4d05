/*
 * Scales one placement to four DPI values with ScaleForDpi and has failures printed as readable
 * text.
 */
#include "host/window_geometry.h"

#include <gtest/gtest.h>

// Outside the unnamed namespace so that GoogleTest finds it by argument-dependent lookup.
void PrintTo(const ScaledPlacement& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ") " << p.width << " x " << p.height;
}

namespace {

struct DpiCase {
    unsigned dpi;
    ScaledPlacement expected;
    friend void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.dpi << " DPI"; }
};

class ScaleForDpiTest : public ::testing::TestWithParam<DpiCase> { };

TEST_P(ScaleForDpiTest, scalesTheProgramsPlacementAndTruncates)
{
    // At 120 DPI, 10 * 120 / 96 = 12.5 must give 12; rounding to the nearest would give 13.
    EXPECT_EQ(ScaleForDpi(Point { 10, 10 }, Size { 1280, 720 }, GetParam().dpi), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Monitors, ScaleForDpiTest,
    ::testing::Values(DpiCase { 96, { 10, 10, 1280, 720 } }, DpiCase { 120, { 12, 12, 1600, 900 } },
        DpiCase { 144, { 15, 15, 1920, 1080 } }, DpiCase { 108, { 11, 11, 1440, 810 } }),
    [](const auto& info) { return "dpi" + std::to_string(info.param.dpi); });

} // namespace
