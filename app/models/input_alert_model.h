/*
 * Holds one alert rule, its stored keys and the test for whether it applies.
 */
#pragma once

#include "models/record_fields.h"

// One input-alert rule, a row of input_alert_table.
struct InputAlertModel {
    std::optional<int64_t> id;
    std::optional<std::string> title;
    std::optional<double> value;
    std::optional<int64_t> isAllow; // 0: the rule is on

    // An absent flag counts as off, like every number but 0; checking presence first keeps the
    // dereference valid.
    bool isOn() const { return isAllow && *isAllow == 0; }

    static constexpr auto fields()
    {
        return std::tuple { field("id", &InputAlertModel::id), field("title", &InputAlertModel::title),
            field("value", &InputAlertModel::value), field("isAllow", &InputAlertModel::isAllow) };
    }
    RECORD_CONVERSIONS(InputAlertModel)
};
