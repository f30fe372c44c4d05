/*
 * Makes writes run out of room by one of two means, chosen once by whether the constructor could
 * mount a tmpfs. On the mount a filler file eats the space; otherwise a file-size limit applies to
 * the whole process, not just this folder, until release(). fill() may be called again with
 * another amount.
 */
#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <system_error>
#include <unistd.h>

namespace {

const QString fillerName = QStringLiteral(".filler");

} // namespace

FullDisk::FullDisk(std::size_t size)
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot make a folder for the full disk");
    const std::string options = "size=" + std::to_string(size) + ",mode=0700";
    // A refused mount is no error: it selects the file-size limit instead.
    mounted_ = ::mount("tmpfs", dir_.path().toLocal8Bit().constData(), "tmpfs", 0, options.c_str()) == 0;
}

FullDisk::~FullDisk()
{
    // Comes first because the limit and the signal handler belong to the process and would outlast
    // this object.
    release();
    if (mounted_)
        ::umount2(dir_.path().toLocal8Bit().constData(), MNT_DETACH);
}

void FullDisk::fill(std::size_t roomLeft)
{
    if (mounted_) {
        // Truncating gives back an earlier filler's space, so a repeated fill() starts afresh.
        const int descriptor = ::open(
            dir_.filePath(fillerName).toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (descriptor < 0)
            throw std::runtime_error("cannot create the filler file");
        const std::string block(4096, 'f');
        while (::write(descriptor, block.data(), block.size()) > 0) { }
        // The last partial page, byte by byte, so not even a small write finds room.
        while (::write(descriptor, "f", 1) > 0) { }
        const off_t filled = ::lseek(descriptor, 0, SEEK_END);
        // Cutting the filler's tail makes the room: 409600 bytes filled and 8192 wanted leave a
        // filler of 401408. The minimum keeps the length from going below zero.
        if (roomLeft > 0 && ::ftruncate(descriptor, filled - std::min<off_t>(filled, off_t(roomLeft))) != 0)
            throw std::runtime_error("cannot leave room on the full disk");
        ::close(descriptor);
        return;
    }
    // Saved on the first call only; a second fill() would otherwise record the reduced limit as
    // the one to restore.
    if (!limited_) {
        getrlimit(RLIMIT_FSIZE, &savedLimit_);
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    rlimit limit = savedLimit_;
    // Only the soft limit changes, so release() can raise it again without privileges. It bounds
    // the size of each file, not their total.
    limit.rlim_cur = roomLeft;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("cannot limit the file size");
    limited_ = true;
}

std::string FullDisk::noRoomReason() const
{
    // The two means fail with different error codes, so the expected text depends on which is in
    // use.
    return std::generic_category().message(mounted_ ? ENOSPC : EFBIG);
}

void FullDisk::release()
{
    if (mounted_)
        QFile::remove(dir_.filePath(fillerName));
    if (limited_) {
        setrlimit(RLIMIT_FSIZE, &savedLimit_);
        std::signal(SIGXFSZ, savedHandler_);
        limited_ = false;
    }
}

std::string fileContent(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

void writeFileForTest(const QString& path, const std::string& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Flushing brings a lack of room to light here, while it can still be reported, rather than
    // when the file closes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(content.data(), qint64(content.size())) != qint64(content.size()) || !file.flush())
        throw std::runtime_error("cannot write the test file " + path.toStdString());
}
