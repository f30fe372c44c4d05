#include "platform_base/whole_file.h"
#include "platform_base/owner_only.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <set>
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

// The temporary files this process is writing now: another write of the same file must not take one for
// a leftover.
std::mutex& pendingMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::set<std::string>& pending()
{
    static std::set<std::string> files;
    return files;
}

// How a temporary file is known in `pending`: as the sweep names what it finds.
std::string pendingKey(const std::string& temporary)
{
    const PathParts parts = partsOf(temporary);
    return parts.folder + "/" + parts.fileName;
}

void forget(const std::string& temporary)
{
    const std::lock_guard lock(pendingMutex());
    pending().erase(pendingKey(temporary));
}

// A name a write of `target` gives its temporary file: "<name>." and six of `letters`. A suffix of small
// letters alone reads as a word the user chose ("settings.json.backup") and is theirs.
bool isTemporaryName(std::string_view name, std::string_view targetName)
{
    if (name.size() != targetName.size() + 1 + suffixLength || !name.starts_with(targetName)
        || name[targetName.size()] != '.')
        return false;
    const std::string_view suffix = name.substr(targetName.size() + 1);
    const std::string_view allowed(letters, sizeof letters - 1);
    bool wordLike = true;
    for (const char c : suffix) {
        if (allowed.find(c) == std::string_view::npos)
            return false;
        wordLike = wordLike && c >= 'a' && c <= 'z';
    }
    return !wordLike;
}

std::string systemReason(int systemError)
{
    return std::generic_category().message(systemError);
}

// A new file beside `target`, made with `mode` (cut by the umask) and never with more: nobody else can
// open it before its mode is final, since that is the mode it is born with.
int createBeside(const std::string& target, mode_t mode, std::string& made)
{
    const std::string targetName = partsOf(target).fileName;
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = target + ".";
        for (std::size_t i = 0; i < suffixLength; ++i)
            made += letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof letters - 1))];
        // Never one the leftovers' sweep keeps for the user's.
        if (!isTemporaryName(partsOf(made).fileName, targetName))
            continue;
        const std::lock_guard lock(pendingMutex());
        const int descriptor = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (descriptor >= 0)
            pending().insert(pendingKey(made));
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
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
    const std::lock_guard lock(pendingMutex());
    while (const dirent* entry = ::readdir(folder)) {
        if (!isTemporaryName(entry->d_name, parts.fileName))
            continue;
        const std::string leftover = parts.folder + "/" + entry->d_name;
        struct stat status { };
        // Only a regular file of this user's, never a link, and none that a write of this run still makes.
        if (pending().contains(leftover) || ::lstat(leftover.c_str(), &status) != 0 || !S_ISREG(status.st_mode)
            || status.st_uid != ::geteuid())
            continue;
        if (::unlink(leftover.c_str()) == 0)
            qInfo() << "removed what an unfinished write left:" << QString::fromStdString(leftover);
    }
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
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        forget(temporary_);
    }
    temporary_.clear();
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
    forget(temporary_);
    temporary_.clear();
    spent_ = true;
}

void write(const std::string& path, std::string_view bytes, Access access)
{
    Writer file(path, access);
    file.append(bytes);
    file.commit();
}

} // namespace whole_file
