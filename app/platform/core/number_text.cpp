/*
 * Converts between doubles and decimal text through to_chars and from_chars, so that the process
 * locale has no say. Writing takes the digits from to_chars, then lays them out or settles exact
 * halves by hand. Reading checks the syntax by hand first and gives from_chars a normalised copy.
 * Rounding to two decimals goes through both directions: the value is formatted and its text
 * parsed back.
 */
#include "platform/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string nonFiniteText(double value)
{
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// Adds one unit in the last place to a magnitude written as digits with an optional point.
std::string incrementMagnitude(std::string digits)
{
    // The carry runs from the right through the nines and skips the point: 1.29 becomes 1.30. When
    // it runs off the front a 1 is added there: 9.99 turns to 0.00, then 10.00.
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] == '.')
            continue;
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return '1' + digits;
}

} // namespace

std::string shortestDecimalText(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // signbit and not a comparison, since -0.0 is not less than zero and still has to keep its
    // sign.
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0)
        return sign + "0.0";

    // The shortest round-trip digits come from to_chars; the layout follows the thresholds below.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string_view scientific(buffer, std::size_t(result.ptr - buffer));
    const auto e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (c != '.')
            digits += c;
    // For 12.345 the scientific text is 1.2345e+01: digits 12345, exponent 1, pointPosition 2, so
    // the point goes after the second digit.
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
    const int pointPosition = exponent + 1; // value = 0.digits * 10^pointPosition
    const int count = int(digits.size());

    // A whole number, padded with zeros up to the point: 1e20 has pointPosition 21 and gets twenty
    // zeros, while 1e21 has 22 and goes on to the exponent form.
    if (pointPosition >= count && pointPosition <= 21)
        return sign + digits + std::string(std::size_t(pointPosition - count), '0') + ".0";
    if (pointPosition > 0 && pointPosition <= 21)
        return sign + digits.substr(0, std::size_t(pointPosition)) + '.' + digits.substr(std::size_t(pointPosition));
    // 0.000001 has exponent -6 and pointPosition -5, so five zeros precede its digit; 1e-7 has -6
    // and takes the exponent form.
    if (pointPosition > -6 && pointPosition <= 0)
        return sign + "0." + std::string(std::size_t(-pointPosition), '0') + digits;

    std::string mantissa = digits.substr(0, 1);
    if (count > 1)
        mantissa += '.' + digits.substr(1);
    return sign + mantissa + 'e' + (exponent < 0 ? '-' : '+') + std::to_string(std::abs(exponent));
}

std::optional<double> parseDecimal(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;

    std::size_t i = begin;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::string integerDigits;
    while (i < end && isDigit(text[i]))
        integerDigits += text[i++];
    std::string fractionDigits;
    if (i < end && text[i] == '.') {
        ++i;
        while (i < end && isDigit(text[i]))
            fractionDigits += text[i++];
    }
    if (integerDigits.empty() && fractionDigits.empty())
        return std::nullopt;

    long exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        // An exponent mark must be followed by a digit, so "1e" and "1e+" give nothing.
        if (i == end || !isDigit(text[i]))
            return std::nullopt;
        // Digits past the cap are still consumed, or the check for leftover text below would
        // refuse the number.
        while (i < end && isDigit(text[i])) {
            // Beyond this any value is an infinity or a zero anyway.
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != end)
        return std::nullopt;

    // from_chars takes no leading plus, so the text is rebuilt with both parts filled in: "+.5"
    // becomes "0.5e0".
    std::string normalised;
    if (negative)
        normalised += '-';
    normalised.append(integerDigits.empty() ? "0" : integerDigits);
    normalised += '.';
    normalised.append(fractionDigits.empty() ? "0" : fractionDigits);
    normalised += 'e';
    normalised.append(std::to_string(exponent));
    double value = 0;
    const auto result = std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    if (result.ec == std::errc())
        return value;

    // Out of range: decide between an infinity and a zero by the order of magnitude of the digits.
    const std::string digits = integerDigits + fractionDigits;
    const auto firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return negative ? -0.0 : 0.0;
    // The power of ten when the digits are written as 0.ddd: 1e400 gives 1 - 0 + 400 = 401, an
    // infinity; 0.001e-400 gives 1 - 3 - 400 = -402, a zero.
    const long order = long(integerDigits.size()) - long(firstNonZero) + exponent;
    if (order > 0)
        return negative ? -HUGE_VAL : HUGE_VAL;
    return negative ? -0.0 : 0.0;
}

std::optional<double> parseFiniteDecimal(const std::string& text)
{
    const std::optional<double> value = parseDecimal(text);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::string fixedDecimalText(double value, int digits)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e21)
        return shortestDecimalText(value);
    digits = digits < 0 ? 0 : (digits > 20 ? 20 : digits);

    // Room enough: a sign, 21 whole digits, the point and at most 20 + 1 decimals make 44
    // characters.
    char buffer[64];
    // A half can only be exact when the value has at most digits + 1 binary fraction places, and then
    // digits + 1 decimal places show it exactly; to_chars would round that half to even.
    const double scaled = std::ldexp(value, digits + 1);
    // With two digits 2.675 scales to about 21.4, so it is no exact half and to_chars rounds it
    // correctly; 0.125 scales to 1 and goes on below.
    if (std::trunc(scaled) != scaled) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
        return std::string(buffer, result.ptr);
    }
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits + 1);
    std::string text(buffer, result.ptr);
    const char dropped = text.back();
    text.pop_back();
    if (digits == 0)
        text.pop_back(); // the point
    // The dropped digit is the whole remainder here, so a 5 is an exact half and moves away from
    // zero: 0.125 leaves 0.12 and becomes 0.13.
    if (dropped < '5')
        return text;
    // The sign is kept out of the increment, which would change it like a digit if the carry
    // reached it: -9.5 without decimals gives -10.
    const bool negative = text.front() == '-';
    return negative ? '-' + incrementMagnitude(text.substr(1)) : incrementMagnitude(text);
}

std::string twoDecimalText(double value)
{
    return fixedDecimalText(value, 2);
}

double roundHalfAwayFromZero(double value)
{
    return std::round(value);
}

double roundToTwoDecimals(double value)
{
    // NaN and the infinities are written as words that parseDecimal does not read, so they come
    // back as they are.
    return parseDecimal(twoDecimalText(value)).value_or(value);
}
