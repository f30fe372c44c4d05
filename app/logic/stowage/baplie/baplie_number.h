#pragma once

#include <optional>
#include <string_view>

// A number in a stowage file: the shared decimal reader, with any white space around it and the
// words "NaN" and "Infinity" that the weight text writes for such values.
std::optional<double> readBaplieNumber(std::string_view text);
