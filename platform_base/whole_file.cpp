#include "platform_base/whole_file.h"
#include "platform_base/owner_only.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <system_error>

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

// Qt keeps no reason for a write that stopped part of the way (a nearly full disk): its text is then
// "Unknown error". The system's own reason is in errno, set by the call that failed.
std::string reasonOf(const QSaveFile& file, int systemError)
{
    if (systemError != 0)
        return std::generic_category().message(systemError);
    return file.errorString().toStdString();
}

[[noreturn]] void fail(QSaveFile& file, const std::string& path)
{
    const std::string reason = reasonOf(file, errno);
    file.cancelWriting();
    throw WholeFileError(path, reason);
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
    , file_(std::make_unique<QSaveFile>(QString::fromStdString(path)))
{
    // A file the user took the write permission from is theirs to keep as it is. Putting a new file in its
    // place needs only the folder's permission, so the file's own mode decides.
    if (owner_only::isMadeReadOnly(path_))
        throw WholeFileError(path_, "the file is read-only");
    // Each step starts with no error noted, so a failure's errno is its own.
    errno = 0;
    if (!file_->open(QIODevice::WriteOnly))
        fail(*file_, path_);
    // Narrowed before any byte is written, so the content is never readable by others. Through a link the
    // write goes to the link's target, which keeps the mode the user gave it (the temporary file took it).
    errno = 0;
    if (access == Access::ownerOnly && !owner_only::isLinkToExisting(path_)
        && !file_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        fail(*file_, path_);
}

// QSaveFile discards its temporary file when it goes without a commit.
Writer::~Writer() = default;

void Writer::append(std::string_view bytes)
{
    if (spent_)
        throw WholeFileError(path_, "the file was already given up");
    const auto size = static_cast<qint64>(bytes.size());
    errno = 0;
    if (file_->write(bytes.data(), size) != size) {
        spent_ = true;
        fail(*file_, path_);
    }
}

void Writer::commit()
{
    if (spent_)
        throw WholeFileError(path_, "the file was already given up");
    spent_ = true;
    // Small writes stay in the device's buffer; a failure to write them out (a full disk) shows only
    // here, and commit() would otherwise rename the short file over the target.
    errno = 0;
    if (!file_->flush())
        fail(*file_, path_);
    errno = 0;
    if (!file_->commit())
        throw WholeFileError(path_, reasonOf(*file_, errno));
}

void write(const std::string& path, std::string_view bytes, Access access)
{
    Writer file(path, access);
    file.append(bytes);
    file.commit();
}

} // namespace whole_file
