#include "plugins/firebase_core/private_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace private_file {

void write(const std::string& path, const std::string& content)
{
    const std::string temporary = path + ".tmp";
    int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    ::fchmod(descriptor, 0600);
    size_t written = 0;
    while (written < content.size()) {
        ssize_t step = ::write(descriptor, content.data() + written, content.size() - written);
        if (step < 0) {
            if (errno == EINTR)
                continue;
            ::close(descriptor);
            ::unlink(temporary.c_str());
            throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
        }
        written += static_cast<size_t>(step);
    }
    ::fsync(descriptor);
    ::close(descriptor);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw std::runtime_error("cannot replace " + path + ": " + std::strerror(errno));
    }
}

std::optional<std::string> read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void remove(const std::string& path)
{
    ::unlink(path.c_str());
}

void narrowToOwner(const std::string& path)
{
    ::chmod(path.c_str(), 0600);
}

void createOwnerOnly(const std::string& path)
{
    // O_EXCL is not used: an existing file is kept as it is, only narrowed.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw std::runtime_error("cannot create " + path);
    ::fchmod(descriptor, 0600);
    ::close(descriptor);
}

} // namespace private_file
