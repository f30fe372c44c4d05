#pragma once

#include <string>

// The text rules of the reading forms.

// Two decimals: blank gives blank, a number its fixed-point text with two decimals (12 -> 12.00,
// -3.456 -> -3.46), anything else the empty text.
std::string doubleParse(const std::string& text);

// The stowage temperature of the manifest layout: "-18.0/-18.0/-18.0" (also split at "|" and ":") shows
// once when all three parts agree; any other text shows unchanged.
std::string formatTempVal(const std::string& text);

// A blank text, or one that reads as a decimal number after trimming.
bool isValidTempFormat(const std::string& text);

// The number with every blank and "-" removed, as the reefer manifest stores it.
std::string normalisedContainerNumber(const std::string& number);

// A picked time as the stores keep it: hour and minute without leading zeros (9:5).
std::string pickerTimeText(int hour, int minute);
