#include "platform/core/instance_lock.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

bool sameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// An open file this process holds the lock of. One it made is removed when it is let go, while still
// locked: a copy that opened it before then finds that the path names no file, or another, and looks again.
class FileLock {
public:
    FileLock(int descriptor, std::string path, bool made)
        : descriptor_(descriptor)
        , path_(std::move(path))
        , made_(made)
    {
    }
    ~FileLock()
    {
        struct stat opened { };
        struct stat named { };
        if (made_ && ::fstat(descriptor_, &opened) == 0 && ::lstat(path_.c_str(), &named) == 0
            && sameFile(opened, named))
            ::unlink(path_.c_str());
        ::close(descriptor_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int descriptor_;
    std::string path_;
    bool made_;
};

struct HeldLock {
    std::string folder;
    std::unique_ptr<FileLock> inFolder;
    std::unique_ptr<FileLock> shared;
};

HeldLock& heldLock()
{
    static HeldLock held;
    return held;
}

using Outcome = InstanceLock::Outcome;

Outcome failed(std::string reason)
{
    return { Outcome::Kind::failed, std::move(reason), {}, {} };
}

// Why the folder cannot hold the program's data, when it cannot: made here when missing, so that a home
// without one starts, and every other cause named as it is (not taken for another copy).
std::optional<Outcome> folderProblem(const std::string& folder)
{
    struct stat status { };
    if (::lstat(folder.c_str(), &status) == 0 && S_ISLNK(status.st_mode) && ::stat(folder.c_str(), &status) != 0)
        return failed("Vantrel cannot use its data folder " + folder + ": it is a symbolic link to "
            + QFileInfo(QString::fromStdString(folder)).symLinkTarget().toStdString()
            + ", which does not exist. Make that folder, or remove the link.");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return failed("Vantrel cannot create its data folder " + folder + ": " + error.message());
    if (!std::filesystem::is_directory(folder, error))
        return failed("Vantrel cannot use its data folder " + folder + ": it is not a folder");
    return std::nullopt;
}

// What the entry at a lock path is when it is no file to lock: it is not opened, nor what a link names.
std::optional<std::string> notALockFile(const std::string& path)
{
    struct stat entry { };
    if (::lstat(path.c_str(), &entry) != 0 || S_ISREG(entry.st_mode))
        return std::nullopt;
    if (S_ISLNK(entry.st_mode))
        return "it is a symbolic link to " + QFileInfo(QString::fromStdString(path)).symLinkTarget().toStdString();
    if (S_ISDIR(entry.st_mode))
        return std::string("it is a folder");
    return std::string("it is not a regular file");
}

enum class Taken { yes, byAnother, cannot, notALockFile };

struct Attempt {
    Taken taken = Taken::cannot;
    std::unique_ptr<FileLock> lock;
    std::string what; // notALockFile: what the path is
};

Attempt cannot(const std::string& path, int systemError)
{
    qWarning() << "no lock taken in" << QString::fromStdString(path) << ":" << std::strerror(systemError);
    return {};
}

// Locks the file at `path`, made (0600) when missing and the folder can be written. Only an advisory lock
// counts, never what the file holds: an empty file, other text, or one an earlier version left is free
// unless a running copy locks it.
Attempt take(const std::string& path)
{
    for (int round = 0; round < 10; ++round) {
        if (std::optional<std::string> what = notALockFile(path))
            return { Taken::notALockFile, nullptr, std::move(*what) };
        bool made = true;
        int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (descriptor < 0 && errno == EEXIST) {
            made = false;
            descriptor = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            // A file in a read-only folder, or one the user made read-only: a lock needs no write access.
            if (descriptor < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
                descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        }
        // Gone or replaced since it was looked at: look again.
        if (descriptor < 0 && (errno == ENOENT || errno == ELOOP || errno == EEXIST))
            continue;
        if (descriptor < 0)
            return cannot(path, errno);
        struct stat opened { };
        if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(descriptor);
            continue;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(descriptor);
            if (error == EWOULDBLOCK)
                return { Taken::byAnother, nullptr, {} };
            return cannot(path, error);
        }
        // A copy that let go of the file may have removed it between the opening and the lock.
        struct stat named { };
        if (::lstat(path.c_str(), &named) == 0 && sameFile(opened, named))
            return { Taken::yes, std::make_unique<FileLock>(descriptor, path, made), {} };
        ::close(descriptor);
    }
    return cannot(path, EAGAIN);
}

// The folder of the second locks, from the user's id alone: copies started with other environments
// (XDG_RUNTIME_DIR, TMPDIR, HOME) meet in it.
std::string sharedFolder()
{
    return "/tmp/vantrel-" + std::to_string(::geteuid());
}

// Made 0700 when missing. Used only when it is the user's own folder, not a link, and nobody else can
// write in it (who could would be able to remove a lock).
bool sharedFolderUsable()
{
    const std::string folder = sharedFolder();
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat status { };
    const bool usable = ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid()
        && (status.st_mode & 022) == 0;
    if (!usable)
        qWarning() << "no lock taken in" << QString::fromStdString(folder)
                   << ": it is not a private folder of the user's";
    return usable;
}

// Removes the locks in the shared folder that no running copy holds (a killed copy's), as a copy that lets
// go of its own does: locked while it is removed.
void removeUnheldLocks()
{
    const std::string folder = sharedFolder();
    DIR* entries = ::opendir(folder.c_str());
    if (!entries)
        return;
    while (const dirent* entry = ::readdir(entries)) {
        if (!std::string_view(entry->d_name).ends_with(".lock"))
            continue;
        const std::string path = folder + "/" + entry->d_name;
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        struct stat opened { };
        if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode)
            && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            const FileLock unheld(descriptor, path, true); // removed and closed as it goes
        } else {
            ::close(descriptor);
        }
    }
    ::closedir(entries);
}

} // namespace

std::string InstanceLock::lockFilePath(const std::string& folder)
{
    return QDir(QString::fromStdString(folder)).filePath("vantrel.lock").toStdString();
}

std::string InstanceLock::sharedLockFilePath(const std::string& folder)
{
    // The folder itself, through links, so that every way of writing its path meets in one lock; its path
    // too, so that a folder made where another was removed (which may get its number) is another one.
    struct stat status { };
    const QString canonical = QFileInfo(QString::fromStdString(folder)).canonicalFilePath();
    if (::stat(folder.c_str(), &status) != 0 || canonical.isEmpty())
        return {};
    const QByteArray key = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return sharedFolder() + "/" + std::to_string(status.st_dev) + "-" + std::to_string(status.st_ino) + "-"
        + key.toStdString() + ".lock";
}

InstanceLock::Outcome InstanceLock::acquire(const std::string& folder)
{
    HeldLock& held = heldLock();
    if ((held.inFolder || held.shared) && held.folder == folder)
        return {};
    if (std::optional<Outcome> problem = folderProblem(folder))
        return *problem;

    Outcome outcome;
    // The folder's own lock first: an earlier version, and a copy on another machine, hold that one.
    const std::string own = lockFilePath(folder);
    Attempt inFolder = take(own);
    if (inFolder.taken == Taken::byAnother)
        return { Outcome::Kind::anotherCopy, {}, {}, own };
    if (inFolder.taken == Taken::notALockFile) {
        qWarning() << "the lock path is no lock file:" << QString::fromStdString(own)
                   << QString::fromStdString(inFolder.what);
        outcome.notice = "Vantrel does not use " + own + " as its lock: " + inFolder.what
            + ". It is left as it is; remove it to have the lock there again.";
    }
    const std::string sharedPath = sharedLockFilePath(folder);
    const bool sharedUsable = !sharedPath.empty() && sharedFolderUsable();
    if (sharedUsable)
        removeUnheldLocks();
    Attempt shared = sharedUsable ? take(sharedPath) : Attempt {};
    if (shared.taken == Taken::byAnother)
        return { Outcome::Kind::anotherCopy, {}, {}, sharedPath };
    if (!inFolder.lock && !shared.lock)
        qWarning() << "no lock taken for the data folder; a second copy would not be refused:"
                   << QString::fromStdString(folder);
    held = { folder, std::move(inFolder.lock), std::move(shared.lock) };
    return outcome;
}
