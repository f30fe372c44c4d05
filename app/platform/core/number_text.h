#pragma once

#include <optional>
#include <string>

// Number texts as stored and exchanged files carry them. Independent of the process locale.

// The shortest decimal text that reads back as the same double, with at least one fraction digit:
// 25.0, 12.345, 0.000001, -0.0; magnitudes from 1e21 up and below 1e-6 in exponent form
// (1e+21, 1.5e-7); "NaN", "Infinity", "-Infinity".
std::string shortestDecimalText(double value);

// Reads a decimal number: optional sign, digits with an optional fraction (".5" and "5." too), an
// optional exponent, surrounded by blanks at most. Anything else gives nothing. A magnitude too
// large for a double reads as an infinity, one too small as a zero of the same sign.
std::optional<double> parseDecimal(const std::string& text);
// As parseDecimal, but a magnitude too large for a double gives nothing: a value to compute with.
std::optional<double> parseFiniteDecimal(const std::string& text);

// Fixed-point text with `digits` fraction digits, from the exact value of the double, halves away from
// zero (0.125 gives 0.13, 2.675 gives 2.67 as its double lies below the half). A negative value keeps its
// sign (-0.001 gives -0.00). Magnitudes from 1e21 up are written as shortestDecimalText.
std::string fixedDecimalText(double value, int digits);

// fixedDecimalText(value, 2): 12 gives 12.00, -3.456 gives -3.46.
std::string twoDecimalText(double value);

// Rounds to a whole number, halves away from zero (2.5 gives 3, -2.5 gives -3).
double roundHalfAwayFromZero(double value);

// The value rounded to two decimals: its two-decimal text read back.
double roundToTwoDecimals(double value);
