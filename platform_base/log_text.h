#pragma once

#include "platform_base/platform_base_export.h"

#include <cstddef>
#include <string>
#include <string_view>

// A text from outside (a request line, an address a server named) as the log shows it: bytes other than
// printable ASCII (a CR, an escape sequence) and the backslash as "\xHH", so the text can neither forge a
// log line nor steer the terminal that shows the log; past the first `loggedTextBytes` bytes only their
// number is kept ("... (20005 bytes in all)").
constexpr std::size_t loggedTextBytes = 200;
PLATFORM_BASE_EXPORT std::string textForTheLog(std::string_view text);
