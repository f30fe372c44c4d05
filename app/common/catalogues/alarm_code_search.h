#pragma once

#include "models/alarm_code_model.h"

#include <string>
#include <vector>

// The code matching shared by the alarm-code search screen and its pick dialog.
namespace alarm_code_search {

// The makes offered by the search screen, in the order of its drop-down.
const std::vector<std::string>& makes();

// `text` with every run of white space removed, in lower case.
std::string searchKey(const std::string& text);

// Whether a row's code holds `key` (already a searchKey) as a substring; an empty key matches all.
bool codeMatches(const AlarmCodeModel& row, const std::string& key);

// The rows of `make` ("Carrier", "Starcool", anything else Daikin) whose code holds `text`, in table
// order, from a freshly constructed holder.
std::vector<AlarmCodeModel> search(const std::string& make, const std::string& text);

} // namespace alarm_code_search
