#include "plugins/firebase_core/private_file.h"
#include "platform_base/whole_file.h"

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace private_file {

void write(const std::string& path, const std::string& content)
{
    whole_file::write(path, content, whole_file::Access::ownerOnly);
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
