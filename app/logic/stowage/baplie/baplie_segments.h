#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text helpers shared by the stowage-file reader and writer. Segments end at every apostrophe; the
// release character is not honoured, so "?'" still ends a segment.

// Removes leading and trailing white space, including line breaks, no-break spaces and a byte-order mark.
std::string_view trimBaplieWhiteSpace(std::string_view text);

// Calls `visit` with each piece between apostrophes, empty ones included, each trimmed: a view into
// `text`. A large vessel's message has over a million segments, so a reader walks them without a list.
template <class Visit> void forEachBaplieSegment(std::string_view text, Visit&& visit)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\'', start);
        visit(trimBaplieWhiteSpace(text.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
}

// The pieces between apostrophes, empty ones kept, each trimmed. Views into `text`.
std::vector<std::string_view> splitBaplieSegments(std::string_view text);

// `text` with every occurrence of `tag` deleted.
std::string removeEveryTag(std::string_view text, std::string_view tag);

// False when a message was opened ("UNB+" or "UNH+") and its closing segment ("UNZ+" or "UNT+") never
// came: the file was cut off. Texts without an envelope count as complete.
bool baplieEnvelopeIsComplete(std::string_view text);
