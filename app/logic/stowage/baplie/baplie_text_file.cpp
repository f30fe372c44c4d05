/*
 * Loads a stowage file in one piece and hands its text on only if it is valid UTF-8 without NUL
 * bytes. read() checks the kind and size of the file before opening it, then that all bytes
 * arrived, then the encoding. The text is filled only together with the status Read; each refusal
 * leaves it empty.
 */
#include "logic/stowage/baplie/baplie_text_file.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Why bytes that are no UTF-8 text cannot be read. A text editor's "Unicode" is UTF-16, which starts
// with its byte-order mark.
std::string notTextReason(std::string_view bytes)
{
    // Tested before the NUL search: plain letters in UTF-16 hold a zero byte each, so such a file
    // would otherwise be called binary.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return "The file is UTF-16 text. Save it as UTF-8 or ASCII text and import it again";
    if (bytes.find('\0') != std::string_view::npos)
        return "The file holds binary data, not the text of a stowage message";
    return "The file is not UTF-8 text. Save it as UTF-8 or ASCII text and import it again";
}

} // namespace

bool BaplieTextFile::isValidUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Eight ASCII bytes at a time: stowage files are almost all ASCII.
        if (end - p >= 8) {
            uint64_t block;
            // Copied because p may not be aligned for a 64-bit read. Byte order does not matter,
            // as the mask tests the top bit of each byte alike.
            std::memcpy(&block, p, 8);
            if ((block & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
        } else if (c >= 0xC2 && c <= 0xDF) {
            // The length is tested first, so a character cut off at the end of the text is refused
            // without reading past it.
            if (end - p < 2 || !isContinuation(p[1]))
                return false;
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (end - p < 3 || !isContinuation(p[1]) || !isContinuation(p[2]))
                return false;
            // E0 9F BF would be U+07FF, which fits in two bytes; ED A0 80 would be the surrogate
            // U+D800.
            if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F)) // overlong, surrogate
                return false;
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (end - p < 4 || !isContinuation(p[1]) || !isContinuation(p[2]) || !isContinuation(p[3]))
                return false;
            if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] > 0x8F)) // overlong, beyond U+10FFFF
                return false;
            p += 4;
        } else {
            // Lands here for a stray continuation byte (80 to BF), C0 and C1, which could only
            // begin overlong forms, and F5 upwards.
            return false;
        }
    }
    return true;
}

BaplieTextFile::Result BaplieTextFile::read(const std::string& path)
{
    Result result;
    std::error_code error;
    const std::filesystem::path file(path);
    if (!std::filesystem::is_regular_file(file, error))
        return result;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return result;
    if (size > maximumSize) {
        result.status = Status::TooLarge;
        return result;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return result;
    result.text.resize(static_cast<size_t>(size));
    stream.read(result.text.data(), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken gives fewer bytes, and the rest of the buffer
    // would be zeros from the resize.
    if (static_cast<std::uintmax_t>(stream.gcount()) != size) {
        result.text.clear();
        return result;
    }
    // NUL is valid UTF-8, so it needs a search of its own.
    if (result.text.find('\0') != std::string::npos || !isValidUtf8(result.text)) {
        // The reason is worked out from the bytes, so this must come before the clear.
        result.reason = notTextReason(result.text);
        result.text.clear();
        result.status = Status::NotText;
        return result;
    }
    result.status = Status::Read;
    return result;
}
