#pragma once

#include <string>

// The text of a number cell as the workbook reader gives it and the auto-fit measures it: whole numbers
// below 2^53 without a fraction ("10082", "-18", "0"), others the shortest text that reads back as the
// same double ("12.5", "0.1", "1e+22"). Dates are their serial numbers. Not finite: an empty text.
std::string cellNumberText(double value);
