#pragma once

#include "platform_base/utf8_encode.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// UTF-8 checks for texts that come from files or go into them.

// True when every byte sequence is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool isWellFormedUtf8(std::string_view text);

// The text with every ill-formed sequence replaced by U+FFFD.
std::string toWellFormedUtf8(std::string_view text);

// The number of code points of well-formed UTF-8.
std::size_t utf8CodePoints(std::string_view text);

// The start of a text, at most `maxBytes` long, cut at a character's end: a quote from a file never ends in
// half a character.
std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes);
