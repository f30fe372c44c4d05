#pragma once

#include <optional>
#include <string>
#include <string_view>

// The units and decimal marks a stowage message may use for temperatures and weights, brought to what
// the program keeps: degrees Celsius and tonnes. EDIFACT lets a number carry a decimal comma or a
// decimal point. Unit codes are read whatever their case and with their common aliases; a unit that is
// none of those refuses the text, since a number in it is no temperature or weight to guess.
namespace BaplieUnits {

// A measured value: the stowage number syntax with either decimal mark ("-18,5" reads as -18.5).
std::optional<double> readMeasure(std::string_view text);

// The temperature of a "TMP+2+" segment's element "value:unit" (the tag removed), in degrees Celsius.
// A Fahrenheit value ("FAH") becomes its Celsius value with two decimals; a Celsius value ("CEL", or
// one without a unit) is kept as written, a decimal comma turned into a point; a value that is no
// number is kept as written. Nothing for another unit; `why` then names it.
std::optional<std::string> setTemperature(std::string_view element, std::string& why);

// The upper limit of a "RNG+" segment (the tag removed), in degrees Celsius, converted as
// setTemperature does. The range is "type+unit:minimum:maximum"; files also repeat the unit before the
// maximum ("5+CEL:-20:CEL:-16"). A range without a unit gives the text after its last "CEL:", or all
// of it. Nothing for a unit other than Celsius or Fahrenheit; `why` then names it.
std::optional<std::string> rangeUpperLimit(std::string_view range, std::string& why);

// A weight "unit:value" (the "MEA+WT++" or "MEA+VGM++" tag removed) as the text of tonnes the program
// keeps: kilograms ("KGM", "KG", "KGS") divided by 1000, tonnes ("TNE") as given, pounds ("LBR", "LB",
// "LBS") rounded to whole kilograms first, then divided by 1000. The empty text when the value is empty or no number: the
// container then has no weight. Nothing when a unit is given that is none of these; `why` then names it.
std::optional<std::string> weightInTonnes(std::string_view measure, std::string& why);

} // namespace BaplieUnits
