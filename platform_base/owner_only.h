#pragma once

#include "platform_base/platform_base_export.h"

#include <optional>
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
//
// A store or setting is the user's own: one that leads to another user's file, to something that is no
// file, or round in a circle is refused (refusal), and nothing is read from it or written into it. Only
// the user's own entries are ever narrowed.
namespace owner_only {

// Why a file of the user's data cannot be used at a path: what is wrong with what the path leads to, in
// words that follow the file's name ("preferences.json: it belongs to another user").
struct Refusal {
    enum class Kind {
        linksInACircle,
        notAFile, // a folder, a device, a pipe
        anotherUsers,
        noFolder, // not there yet, and the folder it would be made in is missing or no folder
        folderNotWritable, // not there yet, and the folder it would be made in cannot be written
        cannotMake, // not there yet, and the system refused to make it
    };
    Kind kind;
    std::string reason;

    // The file is not there: a reader finds nothing either way, only a writer is refused.
    bool concernsAMissingFile() const
    {
        return kind == Kind::noFolder || kind == Kind::folderNotWritable || kind == Kind::cannotMake;
    }
};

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

// Why the path cannot hold a file of the user's own, looked at through its links and changing nothing:
// the links lead round in a circle; what they lead to is a folder, no regular file, or another user's;
// or, when nothing is there yet, the folder it would be made in is missing or cannot be written (for
// the program's own path, whose folders it makes itself: the nearest folder there that cannot be
// written). Nothing when the file is the user's or can be made.
PLATFORM_BASE_EXPORT std::optional<Refusal> refusal(const std::string& path);

// Narrows the file, creating it empty (0600) when missing, so a store that is opened next never exists
// readable by others, not even for a moment. Through a link whose target is missing, the target is
// created so. Refused as `refusal` tells, or when the file cannot be made; then nothing is changed.
PLATFORM_BASE_EXPORT std::optional<Refusal> file(const std::string& path);

// Narrows the file when it exists and is the user's; creates nothing.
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
