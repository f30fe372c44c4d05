/*
 * Reads two stowage texts strictly: the whole text must have the expected form, otherwise a
 * position gives nothing and a weight gives 0.
 */
#include "logic/plan/bay_position.h"

#include <charconv>
#include <cmath>

std::optional<BayPosition> BayPosition::parse(const std::optional<std::string>& baroti)
{
    if (!baroti || baroti->size() != 6)
        return std::nullopt;
    for (char c : *baroti) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    // "010282" gives bay 1, row 2, tier 82; the loop above has already ensured that each character
    // is a digit.
    auto pair = [&](size_t at) { return ((*baroti)[at] - '0') * 10 + ((*baroti)[at + 1] - '0'); };
    BayPosition position { pair(0), pair(2), pair(4) };
    if (position.tier >= 30 && position.tier <= 69)
        return std::nullopt;
    return position;
}

double readCargoWeight(const std::optional<std::string>& text)
{
    if (!text)
        return 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
    // std::from_chars takes a minus sign but no plus, so a plus is skipped here; "+-5" would then
    // read as -5 and is refused.
    if (begin < end && *begin == '+') {
        ++begin;
        if (begin < end && *begin == '-')
            return 0;
    }
    if (begin == end)
        return 0;
    double weight = 0;
    auto [stop, error] = std::from_chars(begin, end, weight);
    // "12.5t" stops before the end and counts 0, not 12.5; "inf" and "nan" do parse, so they need
    // the finite test.
    if (error != std::errc() || stop != end || !std::isfinite(weight))
        return 0;
    return weight;
}
