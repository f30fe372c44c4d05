/*
 * Formats a number in two ways: an exact whole number goes through a 64-bit integer, so -0.0
 * prints as "0"; other finite values take the shortest decimal text with a trailing ".0" cut.
 */
#include "platform/workbooks/cell_number_text.h"

#include "platform/core/number_text.h"

#include <cmath>
#include <cstdint>

std::string cellNumberText(double value)
{
    if (!std::isfinite(value))
        return {};
    constexpr double exactIntegers = 9007199254740992.0; // 2^53
    if (value == std::trunc(value) && std::fabs(value) < exactIntegers)
        return std::to_string(static_cast<std::int64_t>(value));
    std::string text = shortestDecimalText(value);
    if (text.ends_with(".0"))
        text.resize(text.size() - 2);
    return text;
}
