#pragma once

#include <optional>
#include <string>
#include <vector>

// A program version as the update listing and the version information give it: dotted whole numbers
// ("1.0.10") and an optional build number ("111", or after a "+" in the version text: "1.0.10+111").
struct AppVersion {
    std::vector<unsigned long long> parts;
    std::optional<unsigned long long> build;

    // Nothing for text that is not dotted whole numbers (empty, "1..2", "1.a", "v1.0", "-1", blanks).
    // `build` overrides a build number written after "+"; an empty build text means none.
    static std::optional<AppVersion> parse(const std::string& version, const std::string& build = {});

    // Part by part as numbers, a missing part counting as 0 (1.0 equals 1.0.0; 1.0.10 is above 1.0.9);
    // on equal parts the build numbers decide when both are known.
    bool isNewerThan(const AppVersion& installed) const;
};
