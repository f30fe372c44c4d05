/*
 * Pins down which texts count as a number: blanks around it, a sign, an exponent and a bare
 * leading or trailing point are accepted, while hexadecimal, a decimal comma, a second number or a
 * lowercase "inf" give no value at all. Too large a number becomes infinity, too small a one zero.
 */
#include "logic/stowage/baplie/baplie_number.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(BaplieNumberTest, readsDecimalNumbersAndRefusesEverythingElse)
{
    const double inf = std::numeric_limits<double>::infinity();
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
    // NaN compares unequal even to itself, and -0 equals 0, so a table row could not check either;
    // isnan and signbit look at the value directly.
    const auto notANumber = readBaplieNumber("NaN");
    ASSERT_TRUE(notANumber);
    EXPECT_TRUE(std::isnan(*notANumber));
    const auto negativeZero = readBaplieNumber("-0");
    ASSERT_TRUE(negativeZero);
    EXPECT_TRUE(std::signbit(*negativeZero));
}
