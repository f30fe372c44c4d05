/*
 * Turns the temperature and weight texts of a stowage message into Celsius and tonnes. Each reader
 * cuts the unit code and the value out of its text, looks the code up, then converts. An unknown
 * unit gives nothing and fills `why`, while a value that is no number is not an error: a
 * temperature keeps its text and a weight becomes empty.
 */
#include "logic/stowage/baplie/baplie_units.h"
#include "logic/stowage/baplie/baplie_number.h"
#include "logic/stowage/baplie/baplie_segments.h"
#include "platform/core/ascii_case.h"
#include "platform/core/number_text.h"

#include <algorithm>
#include <array>

namespace BaplieUnits {

namespace {

enum class Temperature { Celsius, Fahrenheit };

// The avoirdupois pound is the international one; pounds are kept in whole kilograms.
enum class Weight { Kilograms, Tonnes, Pounds };
constexpr double kilogramsPerPound = 0.45359237;
constexpr int celsiusDecimals = 2;

struct WeightUnit {
    std::string_view code;
    Weight weight;
};

constexpr std::array<WeightUnit, 7> weightUnits { { { "KGM", Weight::Kilograms }, { "KG", Weight::Kilograms },
    { "KGS", Weight::Kilograms }, { "TNE", Weight::Tonnes }, { "LBR", Weight::Pounds }, { "LB", Weight::Pounds },
    { "LBS", Weight::Pounds } } };

std::optional<Temperature> temperatureUnit(std::string_view code)
{
    if (equalIgnoringAsciiCase(code, "CEL"))
        return Temperature::Celsius;
    if (equalIgnoringAsciiCase(code, "FAH"))
        return Temperature::Fahrenheit;
    return std::nullopt;
}

// The segment named after it shows the unit.
constexpr const char* unknownTemperatureUnit = "Temperature unit is neither degrees Celsius (CEL) nor Fahrenheit (FAH)";
constexpr const char* unknownWeightUnit = "Weight unit is neither kilograms (KGM), tonnes (TNE) nor pounds (LBR)";

// A decimal comma as the program writes numbers: with a point. A text with both marks, or that is no
// number either way, stays as it is.
std::string withDecimalPoint(std::string_view text)
{
    std::string pointed(text);
    // "-18,5" becomes "-18.5". "1.234,5" has both marks and "1,234,5" two commas, so neither is
    // touched. The result is used only if it then reads as a number.
    if (std::count(pointed.begin(), pointed.end(), ',') == 1 && pointed.find('.') == std::string::npos) {
        std::replace(pointed.begin(), pointed.end(), ',', '.');
        if (readBaplieNumber(pointed))
            return pointed;
    }
    return std::string(text);
}

std::string inCelsius(std::string_view value, Temperature unit)
{
    if (unit == Temperature::Fahrenheit) {
        if (const std::optional<double> degrees = readMeasure(value)) {
            // "0" gives -17.777..., written "-17.78". "31.999" gives about -0.0006, which would be
            // written "-0.00" and loses its sign below.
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

std::optional<std::string> setTemperature(std::string_view element, std::string& why)
{
    const size_t colon = element.find(':');
    if (colon == std::string_view::npos)
        return inCelsius(element, Temperature::Celsius);
    std::string_view code = element.substr(colon + 1);
    // The code ends at the next ':' or '+', whichever comes first. find gives npos for a missing
    // mark, so min picks the other one, or the rest of the text when both are missing.
    code = trimBaplieWhiteSpace(code.substr(0, std::min(code.find(':'), code.find('+'))));
    // A colon with nothing after it, as in "-18:", counts as no unit.
    if (code.empty())
        return inCelsius(element.substr(0, colon), Temperature::Celsius);
    const std::optional<Temperature> unit = temperatureUnit(code);
    if (!unit) {
        why = unknownTemperatureUnit;
        return std::nullopt;
    }
    return inCelsius(element.substr(0, colon), *unit);
}

std::optional<std::string> rangeUpperLimit(std::string_view range, std::string& why)
{
    const size_t plus = range.find('+');
    std::string_view limits = plus == std::string_view::npos ? range : range.substr(plus + 1);
    // "5+CEL:-20:CEL:-16" is cut to "CEL:-20:CEL:-16" here: the code is "CEL" and the text after
    // the last colon "-16". A range with a single limit, "5+CEL:-16", gives the same "-16".
    limits = limits.substr(0, limits.find('+'));
    // The unit is the first component, the maximum the last.
    const size_t firstColon = limits.find(':');
    const std::string_view code = trimBaplieWhiteSpace(limits.substr(0, firstColon));
    if (firstColon != std::string_view::npos && !code.empty()) {
        const std::optional<Temperature> unit = temperatureUnit(code);
        if (!unit) {
            why = unknownTemperatureUnit;
            return std::nullopt;
        }
        return inCelsius(limits.substr(limits.rfind(':') + 1), *unit);
    }
    // Searched in the whole range, since the unit may stand only before the maximum:
    // "5+:-20:CEL:-16" has an empty first component and still gives "-16". The text is returned as
    // written, with its decimal mark.
    const size_t at = range.rfind("CEL:");
    return std::string(at == std::string_view::npos ? range : range.substr(at + 4));
}

std::optional<std::string> weightInTonnes(std::string_view measure, std::string& why)
{
    measure = trimBaplieWhiteSpace(measure);
    const size_t colon = measure.find(':');
    const std::string_view code = trimBaplieWhiteSpace(measure.substr(0, colon));
    // Without a colon the whole text is taken as the unit code, so a bare "12000" is refused as an
    // unknown unit and not read as a weight.
    const std::string_view value = colon == std::string_view::npos ? std::string_view() : measure.substr(colon + 1);
    // Only a text with neither unit nor value means no weight. ":500" has a value without a unit
    // and goes on to be refused.
    if (code.empty() && trimBaplieWhiteSpace(value).empty())
        return std::string();
    const auto unit = std::find_if(weightUnits.begin(), weightUnits.end(),
        [&](const WeightUnit& known) { return equalIgnoringAsciiCase(code, known.code); });
    if (unit == weightUnits.end()) {
        why = unknownWeightUnit;
        return std::nullopt;
    }
    const std::optional<double> number = readMeasure(value);
    // Empty text, not nullopt: the unit was known, so the message stays readable.
    if (!number)
        return std::string();
    switch (unit->weight) {
    case Weight::Kilograms:
        return shortestDecimalText(*number / 1000);
    case Weight::Tonnes:
        return shortestDecimalText(*number);
    case Weight::Pounds:
        break;
    }
    // 1000 pounds are 453.59237 kg, rounded to 454 and returned as "0.454". Rounding before the
    // division keeps the result to whole kilograms.
    return shortestDecimalText(roundHalfAwayFromZero(*number * kilogramsPerPound) / 1000);
}

} // namespace BaplieUnits
