#include "platform_base/owner_only.h"

#include <QDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace owner_only {

bool folder(const std::string& path)
{
    if (!QDir().mkpath(QString::fromStdString(path)))
        return false;
    return ::chmod(path.c_str(), 0700) == 0;
}

bool file(const std::string& path)
{
    struct stat status { };
    if (::stat(path.c_str(), &status) == 0) {
        narrowIfPresent(path);
        return true;
    }
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        // Made by someone else in the meantime: narrowed like any existing file.
        narrowIfPresent(path);
        return ::stat(path.c_str(), &status) == 0;
    }
    // The mode given to open() is cut by the umask; a umask never widens it, so 0600 stands.
    ::close(descriptor);
    return true;
}

void narrowIfPresent(const std::string& path)
{
    struct stat status { };
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 077) != 0)
        ::chmod(path.c_str(), status.st_mode & 0700);
}

} // namespace owner_only
