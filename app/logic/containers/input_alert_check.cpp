/*
 * Decides which input-alert rules a filled reading form raises. checkDifference finds a stored
 * rule's two fields through the title table, filters their texts and leaves the comparison to
 * getInputAlertPopup. inputAlertLine and recheckFocusField then turn raised rules into a message
 * and a field to focus. The test and the message both take the limit from limitOf, so they agree
 * on the default.
 */
#include "logic/containers/input_alert_check.h"

#include "platform/core/number_text.h"
#include "platform/core/trimmed_text.h"

#include <array>
#include <cmath>

namespace {

using F = ReadingField;

// The titles are the link to the stored rules and are matched exactly, so changing one letter here
// stops its rule from being tested. The last flag ties a rule to defrost being off.
constexpr std::array<InputAlertRuleKind, 5> ruleKinds { {
    { "Loading temp - Set temp", F::loadingTemp, F::setTemp, true },
    { "Delivery air temp - Set temp", F::deliveryAirTemp, F::setTemp, true },
    { "Ret. air temp - Del. air temp", F::returnAirTemp, F::deliveryAirTemp, true },
    { "CO2 (actual) - CO2(set)", F::co2Actual, F::co2Set, false },
    { "O2(actual) - O2(set)", F::o2Actual, F::o2Set, false },
} };

double limitOf(const InputAlertModel& rule)
{
    return rule.value.value_or(defaultInputAlertLimit);
}

} // namespace

std::optional<InputAlertRuleKind> inputAlertRuleKind(const std::optional<std::string>& title)
{
    if (!title)
        return std::nullopt;
    for (const auto& kind : ruleKinds)
        if (*title == kind.title)
            return kind;
    return std::nullopt;
}

bool getInputAlertPopup(const std::string& first, const std::string& second, const InputAlertModel& rule)
{
    // The sign is dropped and the limit itself does not raise: with limit 5, -18 against -12.5
    // differs by 5.5 and raises, while -18 against -13 differs by exactly 5 and does not.
    const double difference = std::fabs(parseDecimal(first).value_or(0.0) - parseDecimal(second).value_or(0.0));
    return difference > limitOf(rule);
}

std::vector<InputAlertModel> checkDifference(const std::vector<InputAlertModel>& rules, const ReadingFormTexts& form)
{
    std::vector<InputAlertModel> raised;
    for (const auto& rule : rules) {
        const auto kind = inputAlertRuleKind(rule.title);
        if (!kind || !rule.isOn() || (kind->onlyWithoutDefrost && form.defrost))
            continue;
        const std::string first = trimmedText(form[kind->first]);
        const std::string second = trimmedText(form[kind->second]);
        // A text that is not a number is left out like an empty one, rather than compared as 0.
        if (!parseDecimal(first) || !parseDecimal(second))
            continue;
        if (getInputAlertPopup(first, second, rule))
            raised.push_back(rule);
    }
    return raised;
}

std::string inputAlertLine(const InputAlertModel& rule)
{
    return rule.title.value_or("") + " > " + shortestDecimalText(limitOf(rule)) + " deg";
}

std::optional<ReadingField> recheckFocusField(const std::vector<InputAlertModel>& raised)
{
    if (raised.empty())
        return std::nullopt;
    if (const auto kind = inputAlertRuleKind(raised.front().title))
        return kind->first;
    return std::nullopt;
}
