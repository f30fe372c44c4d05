/*
 * Decides from number texts whether a reading gets a red mark. Two checks use fixed limits against
 * the set temperature; the third takes its limit from a list of rules. The functions keep no
 * state, so they can be called in any order.
 */
#include "logic/reports/report_alert_rules.h"

#include "common/helpers/common_data.h"
#include "logic/containers/input_alert_check.h"
#include "platform/core/number_text.h"

#include <cmath>

namespace {

constexpr double allowedAirDeviation = 0.5;
// At and below this set temperature a supply air colder than set is not a fault.
constexpr double frozenSetTemperature = -20.0;

double numberOrZero(const std::string& text)
{
    const auto value = parseDecimal(text);
    // An infinite or NaN result would upset the comparisons, so it counts as 0 like unreadable
    // text.
    return value && std::isfinite(*value) ? *value : 0.0;
}

} // namespace

bool checkInputAlertToDat(const std::string& dat, const std::string& setTemp)
{
    const double set = numberOrZero(setTemp);
    const double supply = numberOrZero(dat);
    // With set -25, a supply of -30 passes and -24.4 is marked; with set 5, both 4.4 and 5.6 are
    // marked.
    if (set < frozenSetTemperature)
        return supply > set + allowedAirDeviation;
    if (set > frozenSetTemperature)
        return supply > set + allowedAirDeviation || supply < set - allowedAirDeviation;
    return false;
}

bool checkInputAlertToRat(const std::string& rat, const std::string& setTemp)
{
    return CommonData::checkDifference(rat, setTemp) > allowedAirDeviation;
}

bool checkInputAlertColor(const std::string& first, const std::string& second, const std::string& title,
    const std::vector<InputAlertModel>& rules)
{
    for (const InputAlertModel& rule : rules) {
        if (rule.title && *rule.title == title) {
            const double limit = rule.value ? *rule.value : defaultInputAlertLimit;
            return std::fabs(numberOrZero(first) - numberOrZero(second)) > limit;
        }
    }
    return false;
}
