#pragma once

#include <QString>
#include <sys/stat.h>

// The permission bits of a file or folder (0 when it is missing), to check who may read it.
inline mode_t fileMode(const QString& path)
{
    struct stat status {};
    if (::stat(path.toLocal8Bit().constData(), &status) != 0)
        return 0;
    return status.st_mode & 0777;
}
