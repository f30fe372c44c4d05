#include "platform_base/program_temp_folder.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int openFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool isAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// "<prefix>-" and six letters or digits, as mkdtemp and the earlier runs' folders fill the pattern.
bool hasPattern(const char* name, const std::string& prefix)
{
    if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0 || name[prefix.size()] != '-')
        return false;
    const char* tail = name + prefix.size() + 1;
    for (int i = 0; i < 6; ++i)
        if (!isAsciiLetterOrDigit(tail[i]))
            return false;
    return tail[6] == '\0';
}

bool isOwnFolderName(const char* name)
{
    return hasPattern(name, ProgramTempFolder::iconsPrefix) || hasPattern(name, ProgramTempFolder::samplesPrefix);
}

bool sameNode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True while `path` names the very folder open as `descriptor`, not a link or another folder put there.
bool stillAt(const std::string& path, int descriptor)
{
    struct stat open { };
    struct stat named { };
    return ::fstat(descriptor, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && sameNode(open, named);
}

std::vector<std::string> namesIn(int folder)
{
    std::vector<std::string> names;
    const int listing = ::dup(folder);
    if (listing < 0)
        return names;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return names;
    }
    while (const dirent* entry = ::readdir(entries))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    ::closedir(entries);
    return names;
}

// Removes what the open folder holds, each entry by its name in that folder: a link or file is unlinked
// itself, a folder emptied the same way first. Nothing is reached through a link.
void empty(int folder)
{
    for (const std::string& name : namesIn(folder)) {
        struct stat status { };
        if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISDIR(status.st_mode)) {
            ::unlinkat(folder, name.c_str(), 0);
            continue;
        }
        const int inner = ::openat(folder, name.c_str(), openFolderFlags);
        if (inner < 0)
            continue;
        empty(inner);
        ::close(inner);
        ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    }
}

struct Held {
    std::string path;
    int descriptor = -1;
};

void remove(Held& held)
{
    if (held.descriptor < 0)
        return;
    if (stillAt(held.path, held.descriptor)) {
        empty(held.descriptor);
        ::rmdir(held.path.c_str());
    }
    ::close(held.descriptor);
    held.descriptor = -1;
}

// Made and locked; tried again under another name when another start's sweep took the new folder in the
// moment between its making and its lock (it is gone, or locked by that sweep, then).
Held make(const std::string& base, const std::string& prefix)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string pattern = base + "/" + prefix + "-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error(
                "cannot create a private temporary folder in " + base + ": " + std::strerror(errno));
        const int descriptor = ::open(pattern.c_str(), openFolderFlags);
        if (descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && stillAt(pattern, descriptor))
            return { pattern, descriptor };
        if (descriptor >= 0)
            ::close(descriptor);
    }
    throw std::runtime_error("cannot hold a private temporary folder in " + base);
}

// Removed at the program's end, after everything that used them.
struct HeldFolders {
    std::mutex mutex;
    std::map<std::string, Held> byPrefix;
    ~HeldFolders()
    {
        for (auto& [prefix, held] : byPrefix)
            remove(held);
    }
};

HeldFolders& heldFolders()
{
    static HeldFolders folders;
    return folders;
}

} // namespace

std::string ProgramTempFolder::path(const std::string& base, const std::string& prefix)
{
    HeldFolders& folders = heldFolders();
    std::lock_guard lock(folders.mutex);
    Held& held = folders.byPrefix[prefix];
    if (held.descriptor >= 0 && stillAt(held.path, held.descriptor))
        return held.path;
    remove(held);
    held = make(base, prefix);
    return held.path;
}

int ProgramTempFolder::removeLeftovers(const std::string& base)
{
    const int parent = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return 0;
    int removed = 0;
    for (const std::string& name : namesIn(parent)) {
        if (!isOwnFolderName(name.c_str()))
            continue;
        // A link or a file of that name fails to open as a folder and is left alone.
        const int folder = ::openat(parent, name.c_str(), openFolderFlags);
        if (folder < 0)
            continue;
        struct stat status { };
        // The lock fails while a running copy, this one included, holds the folder.
        if (::fstat(folder, &status) == 0 && status.st_uid == ::geteuid() && ::flock(folder, LOCK_EX | LOCK_NB) == 0) {
            empty(folder);
            struct stat named { };
            if (::fstatat(parent, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameNode(status, named)
                && ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0)
                ++removed;
        }
        ::close(folder);
    }
    ::close(parent);
    return removed;
}
