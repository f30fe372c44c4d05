#pragma once

#include "platform_base/platform_base_export.h"

#include <string>

// The program's own folders in a temporary folder, named "<prefix>-XXXXXX" (six letters or digits), the
// user's alone (0700). This process holds each one by an advisory lock on the folder itself for as long
// as it runs, and removes it when it ends. A killed run cannot remove its own, so a start removes what
// earlier runs left: a folder of that pattern that no running copy holds.
class PLATFORM_BASE_EXPORT ProgramTempFolder {
public:
    // The pictures the style sheets take from files.
    static constexpr const char* iconsPrefix = "Vantrel";
    // The sample files the first run imports.
    static constexpr const char* samplesPrefix = "vantrel-samples";

    // The folder of `prefix` in `base`, made at the first call and made anew when it has gone meanwhile
    // (a clean-up of the temporary folder). Throws std::runtime_error when it cannot be made.
    static std::string path(const std::string& base, const std::string& prefix);

    // Removes from `base` every folder of both patterns that this user owns and no running copy holds,
    // with what it holds. A link is never followed: one of that name is left as it is, as is a file.
    // Returns how many folders went.
    static int removeLeftovers(const std::string& base);
};
