#include "platform_base/owner_only.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace owner_only {

namespace {

constexpr mode_t othersRights = 077;

// The mode without the group's and others' rights; the user's own stay as they are.
mode_t narrowed(mode_t mode)
{
    return mode & 0700;
}

// Opened without following a link, so what is narrowed is the very entry found; a link in its place
// fails the opening and is left alone.
void narrowOpened(const std::string& path, int flags, bool (*isRightKind)(mode_t))
{
    const int descriptor = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        // One the user may not read (write-only) is narrowed by its name, still without following a link.
        struct stat status { };
        if (errno == EACCES && ::lstat(path.c_str(), &status) == 0 && isRightKind(status.st_mode)
            && (status.st_mode & othersRights) != 0)
            ::fchmodat(AT_FDCWD, path.c_str(), narrowed(status.st_mode), AT_SYMLINK_NOFOLLOW);
        return;
    }
    struct stat status { };
    if (::fstat(descriptor, &status) == 0 && isRightKind(status.st_mode) && (status.st_mode & othersRights) != 0)
        ::fchmod(descriptor, narrowed(status.st_mode));
    ::close(descriptor);
}

bool isRegularFile(mode_t mode)
{
    return S_ISREG(mode);
}

bool isFolder(mode_t mode)
{
    return S_ISDIR(mode);
}

} // namespace

bool folder(const std::string& path)
{
    struct stat status { };
    if (::lstat(path.c_str(), &status) != 0) {
        const QString parent = QFileInfo(QString::fromStdString(path)).absolutePath();
        if (!QDir().mkpath(parent))
            return false;
        // Made here with the user's rights alone; the umask can only take from them.
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (::lstat(path.c_str(), &status) != 0)
            return false;
    }
    if (S_ISLNK(status.st_mode))
        return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    if (!S_ISDIR(status.st_mode))
        return false;
    narrowOpened(path, O_RDONLY | O_DIRECTORY, isFolder);
    return true;
}

LinkEnd linkEnd(const std::string& path)
{
    // As many links as the system itself follows before it gives up with ELOOP.
    constexpr int deepest = 40;
    std::string current = path;
    for (int depth = 0; depth <= deepest; ++depth) {
        struct stat status { };
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return { current, {} };
        std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return { current, {} };
        target.resize(static_cast<std::size_t>(length));
        if (!target.starts_with('/')) {
            const std::size_t slash = current.rfind('/');
            target = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + target;
        }
        current = std::move(target);
    }
    return { {}, "its symbolic links lead round in a circle" };
}

bool file(const std::string& path)
{
    struct stat status { };
    if (::lstat(path.c_str(), &status) == 0 && !S_ISLNK(status.st_mode)) {
        narrowIfPresent(path);
        return true;
    }
    // A link is followed to its end: a target that exists keeps its mode, a missing one is made here so
    // that SQLite does not make it with its own default mode (readable by all).
    const LinkEnd end = linkEnd(path);
    if (end.path.empty())
        return false;
    if (end.path != path && ::lstat(end.path.c_str(), &status) == 0)
        return true;
    const int descriptor = ::open(end.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        // Made by someone else in the meantime: narrowed like any existing file (not one a link names).
        if (end.path == path)
            narrowIfPresent(path);
        return ::lstat(end.path.c_str(), &status) == 0;
    }
    // The mode given to open() is cut by the umask; a umask never widens it, so 0600 stands.
    ::close(descriptor);
    return true;
}

void narrowIfPresent(const std::string& path)
{
    struct stat status { };
    if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & othersRights) != 0)
        narrowOpened(path, O_RDONLY, isRegularFile);
}

bool isMadeReadOnly(const std::string& path)
{
    struct stat status { };
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR) == 0;
}

bool canWriteIn(const std::string& folder)
{
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool isLinkToExisting(const std::string& path)
{
    struct stat status { };
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode) && ::stat(path.c_str(), &status) == 0;
}

} // namespace owner_only
