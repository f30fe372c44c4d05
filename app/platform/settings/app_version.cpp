/*
 * Turns version text into number parts with an optional build number, and ranks two such values.
 * Parsing is all or nothing: parse sends each dotted piece and the build text through wholeNumber,
 * and one bad piece rejects the whole text. isNewerThan then works on the numbers alone.
 */
#include "platform/settings/app_version.h"

#include <algorithm>
#include <charconv>

namespace {

std::optional<unsigned long long> wholeNumber(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    unsigned long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // A stop before the end means trailing text: "1a" stops at "a" and is refused, as is a number
    // too large for the type.
    if (error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<AppVersion> AppVersion::parse(const std::string& version, const std::string& build)
{
    std::string numbers = version;
    std::string buildText = build;
    if (auto plus = version.find('+'); plus != std::string::npos) {
        numbers = version.substr(0, plus);
        const std::string written = version.substr(plus + 1);
        // The text after "+" must be a number even when `build` overrides it: "1.0+x" with build
        // "7" is refused.
        if (!wholeNumber(written))
            return std::nullopt;
        if (buildText.empty())
            buildText = written;
    }
    AppVersion parsed;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = numbers.find('.', start);
        auto part = wholeNumber(numbers.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (!part)
            return std::nullopt;
        parsed.parts.push_back(*part);
        if (dot == std::string::npos)
            break;
        // After a trailing dot, start equals the text's size and substr gives an empty piece, so
        // "1." is refused.
        start = dot + 1;
    }
    if (!buildText.empty()) {
        parsed.build = wholeNumber(buildText);
        if (!parsed.build)
            return std::nullopt;
    }
    return parsed;
}

bool AppVersion::isNewerThan(const AppVersion& installed) const
{
    const std::size_t count = std::max(parts.size(), installed.parts.size());
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned long long mine = i < parts.size() ? parts[i] : 0;
        const unsigned long long theirs = i < installed.parts.size() ? installed.parts[i] : 0;
        if (mine != theirs)
            return mine > theirs;
    }
    // An unknown build on either side gives false: 1.0+5 is not newer than 1.0.
    return build && installed.build && *build > *installed.build;
}
