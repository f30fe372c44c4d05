/*
 * Pins the conversion between a double and its weight text in both directions. Writing gives the
 * shortest text that reads back to the same double; reading gives an optional that is empty when
 * the text is not wholly a number. Infinity and NaN are spelled as words and accepted in both
 * directions.
 */
#include "logic/baplie_weight_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(BaplieWeightTextTest, writesShortestRoundTripWithOneFractionDigitAndExponentThresholds)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Plain notation runs from 0.000001 up to just below 1e21, and a whole number there gains
    // ".0", as 25.0 does. Outside that range the exponent form takes over without an added digit:
    // 1e-7 stays "1e-7" and 1e21 becomes "1e+21".
    const struct {
        double value;
        const char* text;
    } cases[] = {
        { 25.0, "25.0" },
        { 12.345, "12.345" },
        { 24.5, "24.5" },
        { 100.0, "100.0" },
        { 0.1 + 0.2, "0.30000000000000004" },
        { 0.0, "0.0" },
        { -0.0, "-0.0" },
        { -12.5, "-12.5" },
        { 0.000001, "0.000001" },
        { 0.00000123, "0.00000123" },
        { 1.5e-7, "1.5e-7" },
        { 1e-7, "1e-7" },
        { 123456789012345680000.0, "123456789012345680000.0" },
        { 1e21, "1e+21" },
        { 1.2345e25, "1.2345e+25" },
        { -1e21, "-1e+21" },
        { std::numeric_limits<double>::quiet_NaN(), "NaN" },
        { inf, "Infinity" },
        { -inf, "-Infinity" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(baplieWeightText(c.value), c.text) << c.text;
}

TEST(BaplieWeightTextTest, readsDecimalNumbersAndRefusesEverythingElse)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Blanks and tabs are dropped around a number but refused inside it. A number too large
    // becomes infinity and one too small becomes 0.0, so neither counts as unreadable.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        { "25000", 25000 },
        { "  25000 \t", 25000 },
        { "+5", 5 },
        { "-5.5e3", -5500 },
        { "1E2", 100 },
        { ".5", 0.5 },
        { "5.", 5 },
        { "Infinity", inf },
        { "-Infinity", -inf },
        { "1e400", inf },
        { "-1e400", -inf },
        { "1e-400", 0.0 },
        { "", std::nullopt },
        { " ", std::nullopt },
        { ".", std::nullopt },
        { "1e", std::nullopt },
        { "5 5", std::nullopt },
        { "LBR:55000", std::nullopt },
        { "0x10", std::nullopt },
        { "1,5", std::nullopt },
        { "inf", std::nullopt },
        { "--5", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(readBaplieNumber(c.text), c.value) << '"' << c.text << '"';
    // NaN is unequal to itself, so it cannot go through the equality check of the table.
    const auto notANumber = readBaplieNumber("NaN");
    ASSERT_TRUE(notANumber);
    EXPECT_TRUE(std::isnan(*notANumber));
    // -0.0 == 0.0 holds, so the sign bit has to be checked directly.
    const auto negativeZero = readBaplieNumber("-0");
    ASSERT_TRUE(negativeZero);
    EXPECT_TRUE(std::signbit(*negativeZero));
}
