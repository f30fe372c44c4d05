#include "platform_base/owner_only.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace owner_only {

namespace {

constexpr mode_t othersRights = 077;

// The mode without the group's and others' rights; the user's own stay as they are.
mode_t narrowed(mode_t mode)
{
    return mode & 0700;
}

// Another user's file keeps its mode, also for an administrator, who could change it.
bool isOwnAndOpen(const struct stat& status)
{
    return status.st_uid == ::geteuid() && (status.st_mode & othersRights) != 0;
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
            && isOwnAndOpen(status))
            ::fchmodat(AT_FDCWD, path.c_str(), narrowed(status.st_mode), AT_SYMLINK_NOFOLLOW);
        return;
    }
    struct stat status { };
    if (::fstat(descriptor, &status) == 0 && isRightKind(status.st_mode) && isOwnAndOpen(status))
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

namespace {

std::string systemReason(int systemError)
{
    return std::generic_category().message(systemError);
}

std::string folderOf(const std::string& path)
{
    return QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absolutePath()).toStdString();
}

// What is wrong with an entry that is there: it must be a regular file of this user's.
std::optional<Refusal> refusalOfExisting(const struct stat& status, const std::string& what)
{
    if (S_ISDIR(status.st_mode))
        return Refusal { Refusal::Kind::notAFile, what + " is a folder" };
    if (!S_ISREG(status.st_mode))
        return Refusal { Refusal::Kind::notAFile, what + " is not a regular file" };
    if (status.st_uid != ::geteuid())
        return Refusal { Refusal::Kind::anotherUsers, what + " belongs to another user" };
    return std::nullopt;
}

// The folders from `folder` up to the first one there; empty when none is (a relative path's start).
std::string nearestPresentFolder(std::string folder)
{
    struct stat status { };
    while (::stat(folder.c_str(), &status) != 0 && errno == ENOENT) {
        const std::string above = folderOf(folder);
        if (above == folder)
            return {};
        folder = above;
    }
    return folder;
}

// Why no file can be made at `target`, which is not there: its folder.
std::optional<Refusal> refusalOfMissing(const std::string& target, bool isProgramsOwnPath)
{
    const std::string folder = folderOf(target);
    struct stat status { };
    if (::stat(folder.c_str(), &status) != 0) {
        const int reason = errno;
        // The program makes its own folders on the way, so only a folder above that it could not write
        // in keeps them from being there; a link's folder is the user's to make.
        if (isProgramsOwnPath && reason == ENOENT) {
            const std::string present = nearestPresentFolder(folder);
            if (!present.empty() && !canWriteIn(present))
                return Refusal { Refusal::Kind::folderNotWritable, "the folder " + present + " cannot be written" };
        }
        if (reason == ENOENT || reason == ENOTDIR)
            return Refusal { Refusal::Kind::noFolder, "the folder " + folder + " does not exist" };
        return Refusal { Refusal::Kind::folderNotWritable,
            "the folder " + folder + " cannot be reached (" + systemReason(reason) + ")" };
    }
    if (!S_ISDIR(status.st_mode))
        return Refusal { Refusal::Kind::noFolder, folder + " is not a folder" };
    if (!canWriteIn(folder))
        return Refusal { Refusal::Kind::folderNotWritable, "the folder " + folder + " cannot be written" };
    return std::nullopt;
}

} // namespace

std::optional<Refusal> refusal(const std::string& path)
{
    const LinkEnd end = linkEnd(path);
    if (end.path.empty())
        return Refusal { Refusal::Kind::linksInACircle, end.problem };
    const bool linked = end.path != path;
    struct stat status { };
    if (::stat(end.path.c_str(), &status) == 0)
        return refusalOfExisting(status, linked ? "its target " + end.path : "it");
    return refusalOfMissing(end.path, !linked);
}

std::optional<Refusal> file(const std::string& path)
{
    if (std::optional<Refusal> refused = refusal(path))
        return refused;
    struct stat status { };
    if (::lstat(path.c_str(), &status) == 0 && !S_ISLNK(status.st_mode)) {
        narrowIfPresent(path);
        return std::nullopt;
    }
    // A link is followed to its end: a target that exists keeps its mode, a missing one is made here so
    // that SQLite does not make it with its own default mode (readable by all).
    const LinkEnd end = linkEnd(path);
    if (end.path.empty())
        return Refusal { Refusal::Kind::linksInACircle, end.problem };
    if (end.path != path && ::lstat(end.path.c_str(), &status) == 0)
        return std::nullopt;
    const int descriptor = ::open(end.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        const int reason = errno;
        if (reason != EEXIST)
            return Refusal { Refusal::Kind::cannotMake, "it cannot be made (" + systemReason(reason) + ")" };
        // Made by someone else in the meantime: judged and narrowed like any existing file.
        if (std::optional<Refusal> refused = refusal(path))
            return refused;
        narrowIfPresent(path);
        return std::nullopt;
    }
    // The mode given to open() is cut by the umask; a umask never widens it, so 0600 stands.
    ::close(descriptor);
    return std::nullopt;
}

void narrowIfPresent(const std::string& path)
{
    struct stat status { };
    if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && isOwnAndOpen(status))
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
