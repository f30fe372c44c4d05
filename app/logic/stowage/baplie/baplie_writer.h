#pragma once

#include "platform/core/date_patterns.h"

#include <cstdint>
#include <functional>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DataInfo;

// Writes the stowage list as a BAPLIE message. After the import of a ".edi" or ".bap" file the header
// segments of that file's stored text are kept and its location and weight qualifiers followed;
// otherwise a fixed header is written. Every segment ends with an apostrophe and a line feed.
class BaplieWriter {
public:
    // True when `importedFileName` holds ".edi" or ".bap" (case-sensitive, anywhere).
    static bool reusesHeader(std::string_view importedFileName);

    // Hands each segment of the message, without its terminator, to `segment` in file order; false,
    // with nothing handed over, when the header is to be reused but no stored text exists. The message
    // is never held whole: a ship's 150,000 containers make over a million segments.
    static bool forEachSegment(const std::vector<DataInfo>& containers, std::string_view importedFileName,
        const std::optional<std::string>& storedText, const LocalDateTime& now,
        const std::function<void(std::string_view)>& segment);

    // The segments of the message as forEachSegment hands them, in a list.
    static std::optional<std::vector<std::string>> buildSegments(const std::vector<DataInfo>& containers,
        std::string_view importedFileName, const std::optional<std::string>& storedText, const LocalDateTime& now);

    // The file's bytes: the segments joined, each followed by "'\n".
    static std::string joinSegments(const std::vector<std::string>& segments);

    // "AddedContainersBaplie_dd-MM-yyyy_<epoch ms>.edi"
    static std::string fileName(const LocalDateTime& now, int64_t epochMilliseconds);

    // The weight in whole kilograms from a weight in tonnes, or nothing when it is absent or no number.
    static std::optional<std::string> weightInKilograms(const std::optional<std::string>& tonnes);
};
