#pragma once

#include "platform_base/platform_base_export.h"

#include <string>

// Folders and files that only the user may read: the application-support folder, the stores and the
// settings (the voyage, the e-mail address, the accounts). Files made by an earlier version with the
// ordinary mode are narrowed when they are next opened.
namespace owner_only {

// Creates the folder (parents with the ordinary mode) when missing and narrows it to the user (0700).
// False when it cannot be made or narrowed.
PLATFORM_BASE_EXPORT bool folder(const std::string& path);

// Narrows the file to the user (0600; a read-only one stays read-only), creating it empty when missing, so a store that
// is opened next never exists readable by others, not even for a moment. False when neither could be done (a missing or
// read-only folder); the caller's own opening then fails with its own reason.
PLATFORM_BASE_EXPORT bool file(const std::string& path);

// Narrows the file when it exists; creates nothing.
PLATFORM_BASE_EXPORT void narrowIfPresent(const std::string& path);

} // namespace owner_only
