/*
 * Turns a number text into a double: outer white space goes first, then three exact,
 * case-sensitive spellings are matched, and whatever is left goes to the shared decimal parser.
 */
#include "logic/stowage/baplie/baplie_number.h"
#include "logic/stowage/baplie/baplie_segments.h"
#include "platform/core/number_text.h"

#include <limits>

std::optional<double> readBaplieNumber(std::string_view text)
{
    text = trimBaplieWhiteSpace(text);
    constexpr double infinity = std::numeric_limits<double>::infinity();
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity" || text == "+Infinity")
        return infinity;
    if (text == "-Infinity")
        return -infinity;
    return parseDecimal(std::string(text));
}
