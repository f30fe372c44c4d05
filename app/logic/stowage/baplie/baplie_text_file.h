#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reads a picked stowage file whole as UTF-8 text.
class BaplieTextFile {
public:
    enum class Status { Read, Unreadable, NotText, TooLarge };

    // Far above any vessel's message (50,000 containers are under 10 MB).
    static constexpr std::uintmax_t maximumSize = 64u * 1024 * 1024;

    struct Result {
        Status status = Status::Unreadable;
        std::string text;
    };

    // NotText: the bytes are not valid UTF-8 or hold a NUL byte (a binary file).
    static Result read(const std::string& path);

    static bool isValidUtf8(std::string_view bytes);
};
