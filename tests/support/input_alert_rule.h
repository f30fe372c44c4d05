#pragma once

#include "models/input_alert_model.h"

#include <cstdint>
#include <optional>

// One input alert rule as the store holds it: a title, its limit (absent: none stored) and isAllow (0: on).
inline InputAlertModel inputAlertRule(
    const char* title, std::optional<double> limit = 5.0, std::optional<int64_t> isAllow = 0)
{
    InputAlertModel model;
    model.title = title;
    model.value = limit;
    model.isAllow = isAllow;
    return model;
}
