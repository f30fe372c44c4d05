#pragma once

#include <algorithm>
#include <string_view>

// True when `a` and `b` hold the same text but for the case of ASCII letters. Codes in files (units,
// entry names) are ASCII; the process locale plays no part.
inline bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}
