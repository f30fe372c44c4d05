#pragma once

#include "platform/workbooks/import_file_read.h"

#include <cstdint>
#include <string>
#include <string_view>

// Reads a picked stowage file whole as UTF-8 text.
class BaplieTextFile {
public:
    enum class Status { Read, Unreadable, NotText, TooLarge };

    // The limit of every import, far above any vessel's message (50,000 containers are under 10 MB).
    static constexpr std::uintmax_t maximumSize = maximumImportFileSize;
    static constexpr const char* tooLargeText = "The file is too large for a stowage file: the limit is 64 MB";
    static_assert(maximumSize == 64u << 20, "the text names the limit");

    struct Result {
        Status status = Status::Unreadable;
        std::string text;
        std::string reason; // for NotText: why the bytes are no UTF-8 text, in words the officer can act on
    };

    // NotText: the bytes are not valid UTF-8 or hold a NUL byte (UTF-16 text, a binary file).
    static Result read(const std::string& path);

    static bool isValidUtf8(std::string_view bytes);
};
