/*
 * Checks how doubles become text and how text becomes a double again. shortestDecimalText() writes
 * just enough digits for a finite value to read back as the same double, parseDecimal() gives
 * nullopt for what is not a plain number, and the fixed, two-decimal and rounding functions round
 * halves away from zero. What counts as a half is judged by the stored double, not by its spelling
 * in the source.
 */
#include "platform/core/number_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct TextCase {
    double value;
    const char* text;
};

} // namespace

TEST(NumberTextTest, shortestTextKeepsOneFractionDigitAndSwitchesToExponentAtTheThresholds)
{
    // Plain digits run up to just below 1e21 and down to 0.000001; 1e21 and 1e-7 switch to an
    // exponent, which needs no ".0". 0.1 + 0.2 takes 17 digits, because a shorter text would read
    // back as a neighbouring double.
    const TextCase cases[] = {
        { 25000 / 1000.0, "25.0" },
        { 12345 / 1000.0, "12.345" },
        { 24500 / 1000.0, "24.5" },
        { 0.1 + 0.2, "0.30000000000000004" },
        { 0.0, "0.0" },
        { -0.0, "-0.0" },
        { -18.0, "-18.0" },
        { 100.0, "100.0" },
        { 123456789012345680000.0, "123456789012345680000.0" },
        { 1e21, "1e+21" },
        { 1.5e21, "1.5e+21" },
        { -1e21, "-1e+21" },
        { 1e300, "1e+300" },
        { 0.000001, "0.000001" },
        { 0.0000015, "0.0000015" },
        { 1e-7, "1e-7" },
        { 1.5e-7, "1.5e-7" },
        { -2.5e-10, "-2.5e-10" },
        { 5e-324, "5e-324" },
        { std::numeric_limits<double>::max(), "1.7976931348623157e+308" },
        { std::numeric_limits<double>::quiet_NaN(), "NaN" },
        { std::numeric_limits<double>::infinity(), "Infinity" },
        { -std::numeric_limits<double>::infinity(), "-Infinity" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortestDecimalText(c.value), c.text) << c.text;
}

TEST(NumberTextTest, shortestTextReadsBackAsTheSameDouble)
{
    // 9007199254740993 is 2^53 + 1, which no double can hold; the literal is already
    // 9007199254740992, and that is the value to come back.
    for (double value :
        { 0.1, 1.0 / 3, 2.0 / 3 * 1e-5, 123.456e15, 9007199254740993.0, 4.35, 1e-6, 999999999999999e6 }) {
        const auto back = parseDecimal(shortestDecimalText(value));
        ASSERT_TRUE(back) << shortestDecimalText(value);
        EXPECT_EQ(*back, value) << shortestDecimalText(value);
    }
}

TEST(NumberTextTest, readerAcceptsSignFractionExponentAndSurroundingBlanksOnly)
{
    struct ReadCase {
        const char* text;
        std::optional<double> value;
    };
    // Too large an exponent gives infinity and too small a one zero, yet the words NaN and
    // Infinity are refused, so those texts of shortestDecimalText() do not read back. The last row
    // starts with a no-break space, which does not count as a blank; its literal is split because
    // \xA0 would otherwise take the 1 as a further hex digit.
    const ReadCase cases[] = {
        { "25000", 25000.0 },
        { "  -18.5\t", -18.5 },
        { "\n+3", 3.0 },
        { ".5", 0.5 },
        { "5.", 5.0 },
        { "-.25e2", -25.0 },
        { "1E3", 1000.0 },
        { "1e+21", 1e21 },
        { "2.5e-3", 0.0025 },
        { "00012", 12.0 },
        { "1e400", std::numeric_limits<double>::infinity() },
        { "-1e400", -std::numeric_limits<double>::infinity() },
        { "1e-400", 0.0 },
        { "", std::nullopt },
        { "   ", std::nullopt },
        { ".", std::nullopt },
        { "-", std::nullopt },
        { "+-1", std::nullopt },
        { "- 1", std::nullopt },
        { "1 2", std::nullopt },
        { "12,5", std::nullopt },
        { "1e", std::nullopt },
        { "1e+", std::nullopt },
        { "e5", std::nullopt },
        { "0x10", std::nullopt },
        { "KGM:25000", std::nullopt },
        { "25000LBR", std::nullopt },
        { "NaN", std::nullopt },
        { "Infinity", std::nullopt },
        { "inf", std::nullopt },
        { "1.2.3", std::nullopt },
        { "\xC2\xA0"
          "1",
            std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberTextTest, readerKeepsTheSignOfZero)
{
    const auto negativeZero = parseDecimal("-0.0");
    ASSERT_TRUE(negativeZero);
    // -0.0 equals 0.0 in a comparison, so the sign bit has to be asked for.
    EXPECT_TRUE(std::signbit(*negativeZero));
    EXPECT_TRUE(std::signbit(*parseDecimal("-1e-400")));
    EXPECT_EQ(shortestDecimalText(*negativeZero), "-0.0");
}

TEST(NumberTextTest, twoDecimalTextRoundsTheExactValueHalvesAwayFromZero)
{
    // 0.125 is exact in binary, a true half, and goes to 0.13; 2.675 is stored slightly below the
    // half and gives 2.67. The minus stays even when the digits round to zero, as in -0.00.
    const TextCase cases[] = {
        { 12, "12.00" },
        { -18, "-18.00" },
        { 5.456, "5.46" },
        { -3.456, "-3.46" },
        { 0.125, "0.13" },
        { -0.125, "-0.13" },
        { 0.375, "0.38" },
        { 9.995, "9.99" }, // the double lies below the half
        { 2.675, "2.67" },
        { 1.005, "1.00" },
        { 99.995, "100.00" }, // the double lies above the half
        { 0.5, "0.50" },
        { -0.001, "-0.00" },
        { -0.0, "-0.00" },
        { 12.5 * 2, "25.00" },
        { 1e21, "1e+21" },
        { std::numeric_limits<double>::quiet_NaN(), "NaN" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(twoDecimalText(c.value), c.text) << c.text;
}

TEST(NumberTextTest, fixedTextCarriesThroughNinesAndHandlesNoDecimals)
{
    EXPECT_EQ(fixedDecimalText(9.875, 2), "9.88");
    EXPECT_EQ(fixedDecimalText(99.9995, 3), "99.999"); // below the half as a double
    // The carry runs through the nines and adds a digit: 999.5 becomes 1000.
    EXPECT_EQ(fixedDecimalText(999.5, 0), "1000");
    EXPECT_EQ(fixedDecimalText(-2.5, 0), "-3");
    EXPECT_EQ(fixedDecimalText(2.4999, 0), "2");
    EXPECT_EQ(fixedDecimalText(12346.0, 0), "12346");
    EXPECT_EQ(fixedDecimalText(0.5, 0), "1");
}

TEST(NumberTextTest, roundingGoesHalvesAwayFromZero)
{
    const std::pair<double, double> cases[] = {
        { 2.5, 3 },
        { -2.5, -3 },
        { 0.5, 1 },
        { -0.5, -1 },
        { 2.4999, 2 },
        { 12345.6, 12346 },
        { 75.2, 75 },
    };
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(roundHalfAwayFromZero(value), rounded) << value;
    EXPECT_EQ(roundToTwoDecimals(0.125), 0.13);
    EXPECT_EQ(roundToTwoDecimals(-5.456), -5.46);
    EXPECT_EQ(roundToTwoDecimals(0.1 + 0.2), 0.3);
}
