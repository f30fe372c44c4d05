/*
 * Walks text one UTF-8 sequence at a time: a helper judges the bytes at a position, and the check,
 * repair and cut loops step by the length it gives. They differ in what they do with a 0: the
 * check fails, the repair writes a replacement character, and the cut lets the byte count as one.
 * Counting code points skips the helper and looks at single bytes.
 */
#include "platform/core/utf8_text.h"

#include <algorithm>

namespace {

// Length of the well-formed sequence starting at `at`, or 0 when it is ill-formed.
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // Only the second byte's range depends on the lead; E0 80 80, for example, fails because E0
    // needs at least A0 there.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // This must come before the second byte is read, since a lead may be the last byte of the
    // text.
    if (at + length > text.size())
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

} // namespace

bool isWellFormedUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string toWellFormedUtf8(std::string_view text)
{
    if (isWellFormedUtf8(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceLength(text, at);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // One byte is passed, not the length its lead promised, so E2 41 becomes U+FFFD
            // followed by "A".
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

std::size_t utf8CodePoints(std::string_view text)
{
    std::size_t count = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes)
{
    std::size_t end = 0;
    while (end < text.size()) {
        // A byte that starts no well-formed sequence stands for itself.
        const std::size_t length = std::max<std::size_t>(sequenceLength(text, end), 1);
        if (end + length > maxBytes)
            break;
        end += length;
    }
    return text.substr(0, end);
}
