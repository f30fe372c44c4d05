#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers in stowage files. Reading accepts an optional sign, digits with an optional fraction and
// exponent, "NaN" and "Infinity", with white space around; anything else is not a number.
std::optional<double> readBaplieNumber(std::string_view text);

// The shortest decimal text that reads back as the same double, with at least one fraction digit
// (25.0, 12.345); exponent form from 1e21 upward and below 1e-6 (1e+21, 1.5e-7); zero keeps its sign.
std::string baplieWeightText(double value);
