#pragma once

#include "models/input_alert_model.h"

#include <string>
#include <vector>

// The red marks of the report tables and workbooks.

// The supply-air (DAT) mark: more than 0.5 above the set temperature, or, for a set temperature above
// -20, also more than 0.5 below it (frozen cargo may be supplied colder). Never at exactly -20. Texts
// that do not read as numbers count as 0.
bool checkInputAlertToDat(const std::string& dat, const std::string& setTemp);

// The return-air (RAT) mark: the rounded difference to the set temperature is above 0.5.
bool checkInputAlertToRat(const std::string& rat, const std::string& setTemp);

// Whether |first - second| exceeds the limit of the first rule titled `title` (5 when it has none).
// The rule's on/off flag is not consulted; no rule of that title never marks.
bool checkInputAlertColor(const std::string& first, const std::string& second, const std::string& title,
    const std::vector<InputAlertModel>& rules);
