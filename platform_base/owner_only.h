#pragma once

#include "platform_base/platform_base_export.h"

#include <string>

// Folders and files that only the user may read: the application-support folder, the stores and the
// settings (the voyage, the e-mail address, the accounts). Files made by an earlier version with the
// ordinary mode are narrowed when they are next opened.
//
// Narrowing takes the rights of the group and of others away and never gives one: a folder or file the
// user made read-only stays read-only (isMadeReadOnly, canWriteIn tell it). A symbolic link is left as it is and
// its target keeps its mode: the user linked it on purpose, and the target may lie outside the
// program's folders. What is written through the link goes to the target, which keeps its mode. A link
// whose target does not exist yet gets one made for the user alone, as a missing file would be.
namespace owner_only {

// Where a path leads through its symbolic links: the path itself when it is none, else the entry the
// last link names, which may not exist yet. When the links lead round in a circle (or deeper than the
// system follows), `path` is empty and `problem` says so.
struct LinkEnd {
    std::string path;
    std::string problem;
};
PLATFORM_BASE_EXPORT LinkEnd linkEnd(const std::string& path);

// Creates the folder (parents with the ordinary mode, the folder itself 0700) when missing, and narrows
// it. False when it cannot be made, or the path leads to no folder.
PLATFORM_BASE_EXPORT bool folder(const std::string& path);

// Narrows the file, creating it empty (0600) when missing, so a store that is opened next never exists
// readable by others, not even for a moment. Through a link whose target is missing, the target is
// created so. False when neither could be done (a missing or read-only folder, links in a circle); the
// caller's own opening then fails with its own reason.
PLATFORM_BASE_EXPORT bool file(const std::string& path);

// Narrows the file when it exists; creates nothing.
PLATFORM_BASE_EXPORT void narrowIfPresent(const std::string& path);

// Whether the user took the write permission from the file (through a link, from its target). Read from
// the mode, so the answer is the same for every user: an administrator's write would go through all the
// same.
PLATFORM_BASE_EXPORT bool isMadeReadOnly(const std::string& path);

// Whether this process can make and replace files in the folder (a read-only folder or medium cannot).
PLATFORM_BASE_EXPORT bool canWriteIn(const std::string& folder);

// Whether the path is a symbolic link to something that exists.
PLATFORM_BASE_EXPORT bool isLinkToExisting(const std::string& path);

} // namespace owner_only
