#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mount.h>
#include <unistd.h>

namespace {

constexpr const char* tmpfsOptions = "size=400k,mode=0700";
const QString fillerName = QStringLiteral(".filler");

} // namespace

FullDisk::FullDisk()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot make a folder for the full disk");
    mounted_ = ::mount("tmpfs", dir_.path().toLocal8Bit().constData(), "tmpfs", 0, tmpfsOptions) == 0;
}

FullDisk::~FullDisk()
{
    release();
    if (mounted_)
        ::umount2(dir_.path().toLocal8Bit().constData(), MNT_DETACH);
}

void FullDisk::fill()
{
    if (mounted_) {
        const int descriptor = ::open(
            dir_.filePath(fillerName).toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (descriptor < 0)
            throw std::runtime_error("cannot create the filler file");
        const std::string block(4096, 'f');
        while (::write(descriptor, block.data(), block.size()) > 0) { }
        // The last partial page, byte by byte, so not even a small write finds room.
        while (::write(descriptor, "f", 1) > 0) { }
        ::close(descriptor);
        return;
    }
    if (limited_)
        return;
    getrlimit(RLIMIT_FSIZE, &savedLimit_);
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = savedLimit_;
    none.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &none) != 0)
        throw std::runtime_error("cannot limit the file size");
    limited_ = true;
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
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(content.data(), qint64(content.size())) != qint64(content.size()) || !file.flush())
        throw std::runtime_error("cannot write the test file " + path.toStdString());
}
