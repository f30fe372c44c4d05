#include "platform_base/whole_file.h"
#include "platform_base/owner_only.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace whole_file {

namespace {

struct PathParts {
    std::string fileName;
    std::string folder;
};

PathParts partsOf(const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path));
    return { info.fileName().toStdString(), QDir::toNativeSeparators(info.absolutePath()).toStdString() };
}

std::string messageFor(const std::string& path, const std::string& reason)
{
    const PathParts parts = partsOf(path);
    return "Cannot write " + parts.fileName + " in " + parts.folder + ": " + reason;
}

// The file a write replaces: through links, the file they lead to, so a link stays a link. Links in a
// circle lead nowhere: the write is refused and the links stay (renaming over one would put a file in
// its place).
std::string replacedPath(const std::string& path)
{
    owner_only::LinkEnd end = owner_only::linkEnd(path);
    if (end.path.empty())
        throw WholeFileError(path, end.problem);
    return std::move(end.path);
}

constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t suffixLength = 6;
// Between the file's name and the random suffix: a mark no user gives a file, so the sweep knows the
// program's own temporary files from the user's copies ("notes.txt.241218", "settings.json.OLD001").
constexpr std::string_view mark = ".vantrel-tmp-";

// The name of the file a temporary file of that name replaces: "<name>.vantrel-tmp-" and six of `letters`.
std::optional<std::string_view> replacedName(std::string_view name)
{
    if (name.size() <= mark.size() + suffixLength)
        return std::nullopt;
    const std::string_view suffix = name.substr(name.size() - suffixLength);
    const std::string_view rest = name.substr(0, name.size() - suffixLength);
    if (!rest.ends_with(mark)
        || suffix.find_first_not_of(std::string_view(letters, sizeof letters - 1)) != std::string_view::npos)
        return std::nullopt;
    return rest.substr(0, rest.size() - mark.size());
}

std::string systemReason(int systemError)
{
    return std::generic_category().message(systemError);
}

// A new file beside `target`, made with `mode` (cut by the umask) and never with more: nobody else can
// open it before its mode is final, since that is the mode it is born with. It is locked (flock) while it
// is written, so that no sweep of this copy or of another one takes it for a leftover.
int createBeside(const std::string& target, mode_t mode, std::string& made)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = target + std::string(mark);
        for (std::size_t i = 0; i < suffixLength; ++i)
            made += letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof letters - 1))];
        const int descriptor = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            return descriptor;
        const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
        // A file system without locks writes unlocked; no sweep can lock there, so none removes a file.
        if (!locked && errno != EWOULDBLOCK)
            return descriptor;
        // A sweep that found the new file before it was locked removes it (or already did): another name.
        struct stat status { };
        if (locked && ::fstat(descriptor, &status) == 0 && status.st_nlink > 0)
            return descriptor;
        ::close(descriptor);
    }
    errno = EEXIST;
    return -1;
}

} // namespace

WholeFileError::WholeFileError(const std::string& path, const std::string& reason)
    : std::runtime_error(messageFor(path, reason))
    , path_(path)
    , reason_(reason)
{
    PathParts parts = partsOf(path);
    fileName_ = std::move(parts.fileName);
    folder_ = std::move(parts.folder);
}

std::optional<std::string> replacedFileName(std::string_view temporaryName)
{
    const std::optional<std::string_view> name = replacedName(temporaryName);
    return name ? std::optional<std::string>(*name) : std::nullopt;
}

bool removeLeftover(const std::string& path)
{
    if (!replacedName(partsOf(path).fileName))
        return false;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // Only a regular file of this user's, never a link, and none that a write still holds, in this copy
    // or another; the lock is taken on the file the name still gives.
    struct stat opened { };
    struct stat named { };
    const bool removed = ::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid()
        && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0
        && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino && ::unlink(path.c_str()) == 0;
    ::close(descriptor);
    if (removed)
        qInfo() << "removed what an unfinished write left:" << QString::fromStdString(path);
    return removed;
}

void removeLeftovers(const std::string& path)
{
    std::string target;
    try {
        target = replacedPath(path);
    } catch (const WholeFileError&) {
        return;
    }
    const PathParts parts = partsOf(target);
    DIR* folder = ::opendir(parts.folder.c_str());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder))
        if (replacedName(entry->d_name) == std::string_view(parts.fileName))
            removeLeftover(parts.folder + "/" + entry->d_name);
    ::closedir(folder);
}

namespace {

// Why a write of `path`, which replaces `target`, cannot go ahead before a byte is written.
std::optional<WholeFileError> refusal(const std::string& path, const std::string& target)
{
    // A file the user took the write permission from is theirs to keep as it is. Putting a new file in its
    // place needs only the folder's permission, so the file's own mode decides.
    if (owner_only::isMadeReadOnly(path))
        return WholeFileError(path, "the file is read-only");
    struct stat existing { };
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return WholeFileError(path, "it is a folder");
    if (exists && ::access(target.c_str(), W_OK) != 0)
        return WholeFileError(path, systemReason(errno));
    // A folder that is a file is told as such, not as a permission the user could change.
    const std::string folder = partsOf(target).folder;
    struct stat holder { };
    if (::stat(folder.c_str(), &holder) == 0 && !S_ISDIR(holder.st_mode))
        return WholeFileError(path, systemReason(ENOTDIR));
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return WholeFileError(path, systemReason(errno));
    return std::nullopt;
}

} // namespace

std::optional<WholeFileError> whyNotWritable(const std::string& path)
{
    try {
        return refusal(path, replacedPath(path));
    } catch (const WholeFileError& error) {
        return error;
    }
}

Writer::Writer(const std::string& path, Access access)
    : path_(path)
    , target_(replacedPath(path))
{
    if (std::optional<WholeFileError> refused = refusal(path_, target_))
        throw *refused;
    removeLeftovers(target_);
    struct stat existing { };
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    // A new private file is born 0600 and a new ordinary one with the ordinary mode; one that replaces a
    // file is born 0600 and then takes that file's mode, narrowed when private. Through a link the target
    // keeps the mode the user gave it.
    const bool narrow = access == Access::ownerOnly && !owner_only::isLinkToExisting(path_);
    descriptor_ = createBeside(target_, access == Access::ordinary && !exists ? 0666 : 0600, temporary_);
    if (descriptor_ < 0)
        throw WholeFileError(path_, systemReason(errno));
    // The lock stays on this second descriptor until the file is in place, past the close of the first.
    lock_ = ::fcntl(descriptor_, F_DUPFD_CLOEXEC, 0);
    if (lock_ < 0)
        fail(errno);
    if (exists && ::fchmod(descriptor_, narrow ? existing.st_mode & 0700 : existing.st_mode & 07777) != 0)
        fail(errno);
}

Writer::~Writer()
{
    giveUp();
}

void Writer::giveUp()
{
    spent_ = true;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
    for (int* descriptor : { &descriptor_, &lock_ }) {
        if (*descriptor >= 0)
            ::close(*descriptor);
        *descriptor = -1;
    }
}

void Writer::fail(int systemError)
{
    giveUp();
    throw WholeFileError(path_, systemReason(systemError));
}

void Writer::append(std::string_view bytes)
{
    if (spent_)
        throw WholeFileError(path_, "the file was already given up");
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write that takes nothing makes no progress: the disk has no room left.
        if (written <= 0)
            fail(written < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void Writer::commit()
{
    if (spent_)
        throw WholeFileError(path_, "the file was already given up");
    // On the disk before it replaces the older file, so a crash leaves one or the other whole (a file
    // system that cannot sync says so, and is written all the same).
    if (::fsync(descriptor_) != 0 && errno != EINVAL && errno != ENOTSUP)
        fail(errno);
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0)
        fail(errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        fail(errno);
    temporary_.clear();
    ::close(lock_);
    lock_ = -1;
    spent_ = true;
}

void write(const std::string& path, std::string_view bytes, Access access)
{
    Writer file(path, access);
    file.append(bytes);
    file.commit();
}

} // namespace whole_file
