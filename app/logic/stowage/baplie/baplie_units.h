#pragma once

#include <optional>
#include <string>
#include <string_view>

// The units and decimal marks a stowage message may use for temperatures and weights, brought to what
// the program keeps: degrees Celsius and kilograms. EDIFACT lets a number carry a decimal comma or a
// decimal point.
namespace BaplieUnits {

// A measured value: the stowage number syntax with either decimal mark ("-18,5" reads as -18.5).
std::optional<double> readMeasure(std::string_view text);

// The temperature of a "TMP+2+" segment's element "value:unit" (the tag removed), in degrees Celsius.
// A Fahrenheit value ("FAH") becomes its Celsius value with two decimals; a Celsius value (or one
// without a unit) is kept as written, a decimal comma turned into a point; a value that is no number
// is kept as written.
std::string setTemperature(std::string_view element);

// The upper limit of a "RNG+" segment (the tag removed), in degrees Celsius, converted as
// setTemperature does. The range is "type+unit:minimum:maximum"; files also repeat the unit before the
// maximum ("5+CEL:-20:CEL:-16"). A range without a Celsius or Fahrenheit unit gives the text after its
// last "CEL:", or all of it.
std::string rangeUpperLimit(std::string_view range);

// A weight "unit:value" (the "MEA+WT++" or "MEA+VGM++" tag removed) in kilograms: "KGM" as given,
// pounds ("LBR") converted and rounded to whole kilograms. Nothing when the unit is another one or the
// value is no number; `why` then says which.
std::optional<double> weightInKilograms(std::string_view measure, std::string& why);

} // namespace BaplieUnits
