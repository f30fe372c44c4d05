#pragma once

#include "logic/containers/reading_form_texts.h"
#include "models/input_alert_model.h"

#include <optional>
#include <string>
#include <vector>

// The input-alert rules the reading form knows, by their exact titles.
struct InputAlertRuleKind {
    const char* title;
    ReadingField first;
    ReadingField second;
    bool onlyWithoutDefrost;
};

// The rule of this title, or none for a title the form does not know.
std::optional<InputAlertRuleKind> inputAlertRuleKind(const std::optional<std::string>& title);

// The limit a rule without one uses.
inline constexpr double defaultInputAlertLimit = 5.0;

// Whether |first - second| exceeds the rule's limit (texts that do not read count as 0).
bool getInputAlertPopup(const std::string& first, const std::string& second, const InputAlertModel& rule);

// The rules, in stored order, that the form's values raise. A rule is tested only when it is on, its
// title is known, both of its texts read as numbers and, for the temperature rules, Defrost is off.
std::vector<InputAlertModel> checkDifference(const std::vector<InputAlertModel>& rules, const ReadingFormTexts& form);

// "Loading temp - Set temp > 5.0 deg".
std::string inputAlertLine(const InputAlertModel& rule);

// The field ReCheck moves the focus to: the first raised rule's first value.
std::optional<ReadingField> recheckFocusField(const std::vector<InputAlertModel>& raised);
