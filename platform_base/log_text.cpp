/*
 * Copies at most the first loggedTextBytes bytes, escaping as it goes: a line feed becomes "\x0a".
 */
#include "platform_base/log_text.h"

std::string textForTheLog(std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    const std::string_view kept = text.substr(0, loggedTextBytes);
    std::string shown;
    shown.reserve(kept.size() + 32);
    for (const char c : kept) {
        // Unsigned, because a negative char would give a negative index into the hex digits for
        // bytes from 0x80 up.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            shown += c;
            continue;
        }
        shown += "\\x";
        shown += hex[byte >> 4];
        shown += hex[byte & 0xf];
    }
    if (kept.size() < text.size())
        shown += "... (" + std::to_string(text.size()) + " bytes in all)";
    return shown;
}
