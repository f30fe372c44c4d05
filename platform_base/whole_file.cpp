#include "platform_base/whole_file.h"
#include "platform_base/owner_only.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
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

// The file a write replaces: through links, the file they lead to, so a link stays a link.
std::string replacedPath(const std::string& path)
{
    QFileInfo info(QString::fromStdString(path));
    int depth = 64;
    while (info.isSymLink() && --depth > 0)
        info.setFile(info.symLinkTarget());
    return depth > 0 ? info.filePath().toStdString() : path;
}

std::string systemReason(int systemError)
{
    return std::generic_category().message(systemError);
}

// A new file beside `target`, made with `mode` (cut by the umask) and never with more: nobody else can
// open it before its mode is final, since that is the mode it is born with.
int createBeside(const std::string& target, mode_t mode, std::string& made)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = target + ".";
        for (int i = 0; i < 6; ++i)
            made += letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof letters - 1))];
        const int descriptor = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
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

Writer::Writer(const std::string& path, Access access)
    : path_(path)
    , target_(replacedPath(path))
{
    // A file the user took the write permission from is theirs to keep as it is. Putting a new file in its
    // place needs only the folder's permission, so the file's own mode decides.
    if (owner_only::isMadeReadOnly(path_))
        throw WholeFileError(path_, "the file is read-only");
    struct stat existing { };
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        throw WholeFileError(path_, "it is a folder");
    if (exists && ::access(target_.c_str(), W_OK) != 0)
        throw WholeFileError(path_, systemReason(errno));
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
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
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
