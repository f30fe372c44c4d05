#include "logic/stowage/baplie/baplie_units.h"
#include "logic/stowage/baplie/baplie_number.h"
#include "platform/core/number_text.h"

#include <algorithm>

namespace BaplieUnits {

namespace {

constexpr std::string_view celsius = "CEL";
constexpr std::string_view fahrenheit = "FAH";
constexpr std::string_view kilograms = "KGM";
constexpr std::string_view pounds = "LBR";
// The international avoirdupois pound.
constexpr double kilogramsPerPound = 0.45359237;
constexpr int celsiusDecimals = 2;

bool isTemperatureUnit(std::string_view unit)
{
    return unit == celsius || unit == fahrenheit;
}

// A decimal comma as the program writes numbers: with a point. A text with both marks, or that is no
// number either way, stays as it is.
std::string withDecimalPoint(std::string_view text)
{
    std::string pointed(text);
    if (std::count(pointed.begin(), pointed.end(), ',') == 1 && pointed.find('.') == std::string::npos) {
        std::replace(pointed.begin(), pointed.end(), ',', '.');
        if (readBaplieNumber(pointed))
            return pointed;
    }
    return std::string(text);
}

std::string inCelsius(std::string_view value, std::string_view unit)
{
    if (unit == fahrenheit) {
        if (const std::optional<double> degrees = readMeasure(value)) {
            const std::string text = fixedDecimalText((*degrees - 32) * 5 / 9, celsiusDecimals);
            // A value that rounds to nothing is no temperature below zero.
            return text == "-0.00" ? text.substr(1) : text;
        }
        return std::string(value);
    }
    return withDecimalPoint(value);
}

} // namespace

std::optional<double> readMeasure(std::string_view text)
{
    return text.find(',') == std::string_view::npos ? readBaplieNumber(text) : readBaplieNumber(withDecimalPoint(text));
}

std::string setTemperature(std::string_view element)
{
    const size_t colon = element.find(':');
    if (colon == std::string_view::npos)
        return inCelsius(element, celsius);
    const std::string_view rest = element.substr(colon + 1);
    return inCelsius(element.substr(0, colon), rest.substr(0, std::min(rest.find(':'), rest.find('+'))));
}

std::string rangeUpperLimit(std::string_view range)
{
    const size_t plus = range.find('+');
    std::string_view limits = plus == std::string_view::npos ? range : range.substr(plus + 1);
    limits = limits.substr(0, limits.find('+'));
    // The unit is the first component, the maximum the last.
    const size_t firstColon = limits.find(':');
    const std::string_view unit = limits.substr(0, firstColon);
    if (firstColon != std::string_view::npos && isTemperatureUnit(unit))
        return inCelsius(limits.substr(limits.rfind(':') + 1), unit);
    const size_t at = range.rfind("CEL:");
    return std::string(at == std::string_view::npos ? range : range.substr(at + 4));
}

std::optional<double> weightInKilograms(std::string_view measure, std::string& why)
{
    const size_t colon = measure.find(':');
    const std::string_view unit = measure.substr(0, colon);
    if (colon == std::string_view::npos || (unit != kilograms && unit != pounds)) {
        why = "Weight is neither in kilograms (KGM) nor in pounds (LBR)";
        return std::nullopt;
    }
    const std::optional<double> value = readMeasure(measure.substr(colon + 1));
    if (!value) {
        why = unit == kilograms ? "Weight is not a number in kilograms" : "Weight is not a number in pounds";
        return std::nullopt;
    }
    return unit == kilograms ? *value : roundHalfAwayFromZero(*value * kilogramsPerPound);
}

} // namespace BaplieUnits
