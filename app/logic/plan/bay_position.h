#pragma once

#include <optional>
#include <string>

// A stowage position BBRRTT read as numbers. Valid positions are exactly six decimal digits whose tier
// is in the hold (below 30) or on deck (above 69).
struct BayPosition {
    int bay = 0;
    int row = 0;
    int tier = 0;

    static std::optional<BayPosition> parse(const std::optional<std::string>& baroti);
    static bool isValid(const std::optional<std::string>& baroti) { return parse(baroti).has_value(); }
};

// `cargoWeightMt` as a real number of tonnes; an empty, unreadable or non-finite text counts 0.
double readCargoWeight(const std::optional<std::string>& text);
