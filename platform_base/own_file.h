#pragma once

#include "platform_base/owner_only.h"
#include "platform_base/platform_base_export.h"
#include "platform_base/whole_file.h"

#include <optional>
#include <string>
#include <string_view>

// The user's own small files (the settings, the sessions): written whole and for the user alone
// (whole_file, Access::ownerOnly), and only where the path leads to a file of the user's own or to a
// place where one can be made (owner_only::refusal). What another user owns, what is no regular file
// and links in a circle are neither read nor written.
//
//   own_file::write(path, text); // throws WholeFileError("Cannot write <name> in <folder>: <reason>")
namespace own_file {

// Why a write of `path` would be refused before a byte is written: owner_only's refusal first, then
// whole_file's (a read-only file, a folder that cannot be written).
PLATFORM_BASE_EXPORT std::optional<whole_file::WholeFileError> whyNotWritable(const std::string& path);

PLATFORM_BASE_EXPORT void write(const std::string& path, std::string_view bytes);

// Why what is at `path` is not the user's to read; nothing for a file not there yet (nothing to read).
PLATFORM_BASE_EXPORT std::optional<owner_only::Refusal> refusalToRead(const std::string& path);

} // namespace own_file
