/*
 * Reads, writes and deletes small files by path, leaving the write and the check before a read to
 * own_file. A refused read is logged, while a file that cannot be opened gives the same empty
 * optional silently.
 */
#include "plugins/firebase_core/private_file.h"
#include "platform_base/own_file.h"

#include <QDebug>
#include <QString>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace private_file {

void write(const std::string& path, const std::string& content)
{
    own_file::write(path, content);
}

std::optional<std::string> read(const std::string& path)
{
    // Another user's session is none of this user's: nobody is signed in.
    if (std::optional<owner_only::Refusal> refused = own_file::refusalToRead(path)) {
        qWarning() << "the session file is not read:" << QString::fromStdString(path) << refused->reason.c_str();
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    // An empty file still returns an empty string, so callers can tell it from an absent one.
    content << in.rdbuf();
    return content.str();
}

void remove(const std::string& path)
{
    ::unlink(path.c_str());
}

} // namespace private_file
