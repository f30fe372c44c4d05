#pragma once

#include "platform_base/platform_base_export.h"

#include <stdexcept>
#include <string>
#include <string_view>

// The one way the program writes a file: the bytes go to a temporary file beside the target, are
// flushed and checked, and only then replace the target. A full disk or any other failure throws
// and leaves an older file of that name whole.
//
//   whole_file::write(path, text); // throws WholeFileError("Cannot write <path>: <reason>")
namespace whole_file {

enum class Access {
    ordinary,
    ownerOnly, // sessions and tokens: readable by the user alone
};

class PLATFORM_BASE_EXPORT WholeFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

PLATFORM_BASE_EXPORT void write(const std::string& path, std::string_view bytes, Access access = Access::ordinary);

} // namespace whole_file
