#include "plugins/firebase_core/private_file.h"
#include "platform_base/whole_file.h"

#include <fstream>
#include <sstream>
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

} // namespace private_file
