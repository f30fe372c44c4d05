/*
 * Reads numbers from stowage text and writes doubles back as decimal text. readBaplieNumber checks
 * the whole spelling by hand before std::from_chars computes the value, and outOfRangeValue
 * settles results that a double cannot hold. baplieWeightText goes the other way: it takes the
 * shortest digits and the exponent from std::to_chars and places the decimal point itself.
 */
#include "logic/baplie_weight_text.h"
#include "logic/baplie_segments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A result too large or too small for a double: infinity or zero with the number's sign.
double outOfRangeValue(std::string_view number, bool negative)
{
    const size_t exponentAt = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, exponentAt);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t firstSignificant = mantissa.find_first_of("123456789");
    double magnitude = 0.0;
    if (firstSignificant != std::string_view::npos) {
        // Power of ten of the first non-zero digit: 3 for "1234", -3 for "0.005".
        const long leading = firstSignificant < point ? static_cast<long>(point - firstSignificant - 1)
                                                      : -static_cast<long>(firstSignificant - point);
        long exponent = 0;
        // strtol saturates at the limits of long; the clamp leaves room to add `leading` without
        // overflow.
        if (exponentAt != std::string_view::npos)
            exponent = std::clamp(std::strtol(std::string(number.substr(exponentAt + 1)).c_str(), nullptr, 10),
                -1000000000L, 1000000000L);
        // from_chars reports overflow and underflow with the same error, so the sign of the total
        // tells them apart: "1e400" gives 400 and becomes infinity, "0.001e-400" gives -403 and
        // becomes zero.
        if (exponent + leading > 0)
            magnitude = std::numeric_limits<double>::infinity();
    }
    return negative ? -magnitude : magnitude;
}

} // namespace

std::optional<double> readBaplieNumber(std::string_view text)
{
    text = trimBaplieWhiteSpace(text);
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    bool negative = false;
    // from_chars takes no leading plus, so the sign is removed here and applied at the end. A
    // second sign is then refused for lack of digits.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();

    // Checked ahead of from_chars, which also accepts spellings such as "inf" and stops without an
    // error at trailing text. "5." and ".5" pass; "." and "1e" do not.
    size_t i = 0;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return outOfRangeValue(text, negative);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::string baplieWeightText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0)
        return std::signbit(value) ? "-0.0" : "0.0";

    // Shortest round-trip digits in scientific form: d[.ddd]e[+-]x
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    (void)error;
    const std::string_view scientific(buffer, static_cast<size_t>(end - buffer));
    const bool negative = scientific[0] == '-';
    const size_t mantissaStart = negative ? 1 : 0;
    const size_t e = scientific.find('e');
    std::string digits;
    for (size_t i = mantissaStart; i < e; ++i)
        if (scientific[i] != '.')
            digits += scientific[i];
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

    std::string text = negative ? "-" : "";
    // 1.5e-7 has digits "15" and exponent -7, which gives "1.5e-7"; 1e21 has a single digit and so
    // gets no point: "1e+21".
    if (exponent >= 21 || exponent < -6) {
        text += digits[0];
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        text += 'e';
        text += exponent < 0 ? '-' : '+';
        text += std::to_string(std::abs(exponent));
    } else if (exponent >= 0) {
        const size_t integerDigits = static_cast<size_t>(exponent) + 1;
        // 2500 has digits "25" and exponent 3, so four integer digits: two zeros and ".0" are
        // added, giving "2500.0".
        if (digits.size() <= integerDigits) {
            text += digits;
            text.append(integerDigits - digits.size(), '0');
            text += ".0";
        } else {
            // 12.345 has exponent 1, so the point goes after two digits.
            text.append(digits, 0, integerDigits);
            text += '.';
            text.append(digits, integerDigits);
        }
    } else {
        // 0.00025 is 2.5e-4: three zeros after the point, then "25".
        text += "0.";
        text.append(static_cast<size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text;
}
