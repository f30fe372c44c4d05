/*
 * Checks which difference rules a set of typed readings raises, how a raised rule is worded and
 * which field gets the focus for a re-check. checkDifference takes the rules in stored order and
 * returns those that are switched on, have two readable numbers and exceed their limit. Its result
 * has the form that recheckFocusField takes, where the first rule decides. A rule is tied to its
 * fields by its exact title, so the spelling in these tests is part of the behaviour.
 */
#include "logic/containers/input_alert_check.h"
#include "support/input_alert_rule.h"

#include <gtest/gtest.h>

namespace {

using F = ReadingField;

// The helper's defaults give a rule that is switched on with a limit of 5. The blank in "CO2
// (actual)" and its absence in "O2(actual)" both matter, because a title spelled differently
// matches no rule.
std::vector<InputAlertModel> defaultRules()
{
    return { inputAlertRule("Loading temp - Set temp"), inputAlertRule("Delivery air temp - Set temp"),
        inputAlertRule("Ret. air temp - Del. air temp"), inputAlertRule("CO2 (actual) - CO2(set)"),
        inputAlertRule("O2(actual) - O2(set)") };
}

// Keeps the order of the rules, so comparing the lists also checks the order; a rule without a
// title shows as "?".
std::vector<std::string> titles(const std::vector<InputAlertModel>& rules)
{
    std::vector<std::string> result;
    for (const auto& r : rules)
        result.push_back(r.title.value_or("?"));
    return result;
}

// Fields left out stay empty, and a rule with an empty field is not tested.
ReadingFormTexts form(std::initializer_list<std::pair<F, const char*>> values, bool defrost = false)
{
    ReadingFormTexts texts;
    for (const auto& [field, text] : values)
        texts[field] = text;
    texts.defrost = defrost;
    return texts;
}

} // namespace

TEST(InputAlertCheck, rulesRaiseByTheirOwnFieldsInStoredOrder)
{
    struct Case {
        const char* name;
        std::vector<InputAlertModel> rules;
        ReadingFormTexts texts;
        std::vector<std::string> raised;
    };
    // The difference must be greater than the limit: -10 against -18 is 8 and raises the rule, -13
    // against -18 is exactly 5 and does not. The third argument of inputAlertRule is the switch,
    // where both 1 and absent mean off. Defrost silences the temperature rules, so CO2 at 12
    // against 5 is still raised. In the case with "-18.0 / -16" and "-", every temperature rule
    // has at least one side that is not a single number, so none is raised.
    const Case cases[] = {
        { "all empty tests nothing", defaultRules(), form({}), {} },
        { "loading against set", defaultRules(), form({ { F::loadingTemp, "-10" }, { F::setTemp, "-18" } }),
            { "Loading temp - Set temp" } },
        { "within the limit", defaultRules(), form({ { F::loadingTemp, "-16.5" }, { F::setTemp, "-18" } }), {} },
        { "equal to the limit raises nothing", defaultRules(),
            form({ { F::loadingTemp, "-13" }, { F::setTemp, "-18" } }), {} },
        { "delivery against set, blanks trimmed", defaultRules(),
            form({ { F::deliveryAirTemp, " 3 " }, { F::setTemp, "-3" } }), { "Delivery air temp - Set temp" } },
        { "defrost skips the temperature rules only", defaultRules(),
            form(
                { { F::loadingTemp, "-10" }, { F::setTemp, "-18" }, { F::co2Actual, "12" }, { F::co2Set, "5" } }, true),
            { "CO2 (actual) - CO2(set)" } },
        { "a rule switched off is never raised",
            { inputAlertRule("Loading temp - Set temp", 5.0, 1),
                inputAlertRule("Loading temp - Set temp", 5.0, std::nullopt) },
            form({ { F::loadingTemp, "-10" }, { F::setTemp, "-18" } }), {} },
        { "an absent limit is 5", { inputAlertRule("O2(actual) - O2(set)", std::nullopt) },
            form({ { F::o2Actual, "26" }, { F::o2Set, "21" } }), {} },
        { "an absent limit is 5 and 5.01 exceeds it", { inputAlertRule("O2(actual) - O2(set)", std::nullopt) },
            form({ { F::o2Actual, "26.01" }, { F::o2Set, "21" } }), { "O2(actual) - O2(set)" } },
        { "an unknown title has no effect",
            { inputAlertRule("Loading temp-Set temp"), inputAlertRule("CO2(actual) - CO2(set)") },
            form({ { F::loadingTemp, "-10" }, { F::setTemp, "-18" }, { F::co2Actual, "12" }, { F::co2Set, "5" } }),
            {} },
        { "a text that is not a number takes no part", defaultRules(),
            form({ { F::loadingTemp, "-10" }, { F::setTemp, "-18.0 / -16" }, { F::returnAirTemp, "-" },
                { F::deliveryAirTemp, "9" } }),
            {} },
        { "stored order decides the order",
            { inputAlertRule("CO2 (actual) - CO2(set)"), inputAlertRule("Delivery air temp - Set temp") },
            form({ { F::deliveryAirTemp, "3" }, { F::setTemp, "-3" }, { F::co2Actual, "12" }, { F::co2Set, "5" } }),
            { "CO2 (actual) - CO2(set)", "Delivery air temp - Set temp" } },
        { "a lower limit", { inputAlertRule("Ret. air temp - Del. air temp", 2.5) },
            form({ { F::returnAirTemp, "-15" }, { F::deliveryAirTemp, "-18" } }), { "Ret. air temp - Del. air temp" } },
        { "no rules", {}, form({ { F::loadingTemp, "-10" }, { F::setTemp, "-18" } }), {} },
    };
    // Whole lists are compared, so an extra or a repeated rule fails as well as a missing one.
    for (const auto& c : cases)
        EXPECT_EQ(titles(checkDifference(c.rules, c.texts)), c.raised) << c.name;
}

TEST(InputAlertCheck, linesShowTheLimitWithADecimalAndReCheckFocusesTheFirstRaisedRule)
{
    // The limit gets a decimal even when whole, and "deg" follows it for the gas rules too. An
    // absent limit is shown as 5.0, the same fallback the check itself uses.
    EXPECT_EQ(inputAlertLine(inputAlertRule("Loading temp - Set temp")), "Loading temp - Set temp > 5.0 deg");
    EXPECT_EQ(inputAlertLine(inputAlertRule("Ret. air temp - Del. air temp", 2.5)),
        "Ret. air temp - Del. air temp > 2.5 deg");
    EXPECT_EQ(inputAlertLine(inputAlertRule("O2(actual) - O2(set)", std::nullopt)), "O2(actual) - O2(set) > 5.0 deg");
    // An absent title counts as empty text, which leaves the line starting with a blank.
    InputAlertModel untitled = inputAlertRule("x");
    untitled.title = std::nullopt;
    EXPECT_EQ(inputAlertLine(untitled), " > 5.0 deg");

    // The focus goes to the reading named first in the title, not to the value it is compared
    // with.
    const std::pair<const char*, F> focus[] = { { "Loading temp - Set temp", F::loadingTemp },
        { "Delivery air temp - Set temp", F::deliveryAirTemp }, { "Ret. air temp - Del. air temp", F::returnAirTemp },
        { "CO2 (actual) - CO2(set)", F::co2Actual }, { "O2(actual) - O2(set)", F::o2Actual } };
    // The second rule has a field of its own, so a result taken from the end of the list would
    // fail in all but the last pair.
    for (const auto& [title, field] : focus)
        EXPECT_EQ(recheckFocusField({ inputAlertRule(title), inputAlertRule("O2(actual) - O2(set)") }), field) << title;
    // With nothing raised there is no field to focus.
    EXPECT_EQ(recheckFocusField({}), std::nullopt);
}
