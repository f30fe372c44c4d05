/*
 * Cuts stowage text at apostrophes, trims the pieces, deletes tags from them and checks that the
 * envelope was closed. Trimming decodes UTF-8 itself, so that white space beyond ASCII is
 * recognised at both ends. Trimmed and split results are views, so the caller's text must outlive
 * them; tag removal gives a string of its own.
 */
#include "logic/stowage/baplie/baplie_segments.h"

namespace {

bool isWhiteSpaceCodePoint(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000
        || c == 0xFEFF;
}

// Decodes the code point starting at `text[at]`; gives its length in bytes, 0 when it is not well formed.
size_t decodeAt(std::string_view text, size_t at, char32_t& codePoint)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else {
        return 0; // four-byte characters are never white space
    }
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C2 A0 starts as 0x02 and becomes 0xA0, the
        // no-break space.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return length;
}

} // namespace

std::string_view trimBaplieWhiteSpace(std::string_view text)
{
    size_t begin = 0;
    while (begin < text.size()) {
        char32_t c = 0;
        const size_t length = decodeAt(text, begin, c);
        if (length == 0 || !isWhiteSpaceCodePoint(c))
            break;
        begin += length;
    }
    size_t end = text.size();
    while (end > begin) {
        size_t start = end - 1;
        // Steps back over at most two continuation bytes, since the longest white-space character
        // takes three.
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && end - start < 3)
            --start;
        char32_t c = 0;
        const size_t length = decodeAt(text, start, c);
        // The character must end exactly at `end`: for a space followed by a stray 0x80, the
        // decoded length is 1 but 2 bytes are left, so trimming stops.
        if (length != end - start || !isWhiteSpaceCodePoint(c))
            break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

std::vector<std::string_view> splitBaplieSegments(std::string_view text)
{
    std::vector<std::string_view> segments;
    forEachBaplieSegment(text, [&](std::string_view segment) { segments.push_back(segment); });
    return segments;
}

std::string removeEveryTag(std::string_view text, std::string_view tag)
{
    std::string rest;
    rest.reserve(text.size());
    size_t from = 0;
    // The search goes on in the original text, so a tag formed by joining the remains stays:
    // deleting "AB" from "AABB" gives "AB". The tag must not be empty, or `from` would never
    // advance.
    for (size_t at = text.find(tag); at != std::string_view::npos; at = text.find(tag, from)) {
        rest.append(text.substr(from, at - from));
        from = at + tag.size();
    }
    rest.append(text.substr(from));
    return rest;
}

bool baplieEnvelopeIsComplete(std::string_view text)
{
    bool interchangeOpen = false;
    bool messageOpen = false;
    for (std::string_view segment : splitBaplieSegments(text)) {
        if (segment.starts_with("UNB+"))
            interchangeOpen = true;
        else if (segment.starts_with("UNZ+"))
            interchangeOpen = false;
        else if (segment.starts_with("UNH+"))
            messageOpen = true;
        else if (segment.starts_with("UNT+"))
            messageOpen = false;
    }
    // Only the last opening or closing segment of each kind counts: UNB, UNH, UNT without UNZ
    // gives false.
    return !interchangeOpen && !messageOpen;
}
