#pragma once

#include "platform_base/platform_base_export.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The one way the program writes a file: the bytes go to a temporary file beside the target, which is
// born with the mode the result will have (a private one is never readable by others, not for a
// moment), are flushed and checked, and only then replace the target. A full disk or any other failure throws
// and leaves an older file of that name whole. A file the user made read-only is not replaced. A
// symbolic link is written through: its target is replaced and keeps the mode the user gave it; links
// that lead round in a circle are refused and left as they are. The temporary file carries the program's
// mark ("<name>.vantrel-tmp-XXXXXX") and is locked (flock) while it is written; what a write cut short by a
// crash left is removed at the next write of that file, and nothing without the mark ever is.
//
//   whole_file::write(path, text); // throws WholeFileError("Cannot write <name> in <folder>: <reason>")
//
// A text too large to hold in memory goes out in pieces through a Writer, with the same checks:
//
//   whole_file::Writer file(path);
//   file.append(piece); ...   // each piece as it is made
//   file.commit();            // flushed, checked, put in place; without it the target stays as it was

namespace whole_file {

enum class Access {
    ordinary,
    ownerOnly, // sessions, tokens, settings: readable by the user alone
};

// A failed write, naming the file and its folder apart (a long path in one piece cannot be read in a
// short message) and the system's reason ("No space left on device").
class PLATFORM_BASE_EXPORT WholeFileError : public std::runtime_error {
public:
    WholeFileError(const std::string& path, const std::string& reason);

    const std::string& path() const { return path_; }
    const std::string& fileName() const { return fileName_; }
    const std::string& folder() const { return folder_; }
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string fileName_;
    std::string folder_;
    std::string reason_;
};

class PLATFORM_BASE_EXPORT Writer {
public:
    // Opens the temporary file beside `path`; throws WholeFileError, also when `path` is read-only.
    explicit Writer(const std::string& path, Access access = Access::ordinary);
    // A writer that was not committed leaves no trace.
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Throws WholeFileError; the writer is then spent (later calls throw) and the target untouched.
    void append(std::string_view bytes);
    void commit();

private:
    // Closes and removes the temporary file; the writer is spent.
    void giveUp();
    [[noreturn]] void fail(int systemError);

    std::string path_;
    std::string target_; // what is replaced: `path_`, or the file its links lead to
    std::string temporary_;
    int descriptor_ = -1;
    int lock_ = -1; // holds the temporary file's lock until it is in place
    bool spent_ = false;
};

// Why a write of `path` would fail before a byte is written (links in a circle, a read-only file, a
// folder that cannot be written, a folder in the file's place); nothing when it may go ahead. A full
// disk shows only when the bytes go out.
PLATFORM_BASE_EXPORT std::optional<WholeFileError> whyNotWritable(const std::string& path);

// The name of the file that a temporary file of this name replaces ("a.txt" for "a.txt.vantrel-tmp-Qm3kP0");
// nothing when the name does not carry the program's mark.
PLATFORM_BASE_EXPORT std::optional<std::string> replacedFileName(std::string_view temporaryName);

// Removes `path` when it is what a write left that ended halfway (a crash, a power cut): a regular file of
// this user's with a temporary file's name, which no write holds, in this copy of the program or another.
// True when it was removed.
PLATFORM_BASE_EXPORT bool removeLeftover(const std::string& path);

// Removes what writes of `path` left beside the file they replace (through links, beside their target),
// as removeLeftover does.
PLATFORM_BASE_EXPORT void removeLeftovers(const std::string& path);

PLATFORM_BASE_EXPORT void write(const std::string& path, std::string_view bytes, Access access = Access::ordinary);

} // namespace whole_file
