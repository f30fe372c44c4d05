#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/stat.h>
#include <unistd.h>

// The user id of "nobody", whom a file is given to.
inline constexpr uid_t anotherUser = 65534;

// A file another user made, as one in a folder shared by all: with `content`, and writable by everyone
// (0666), so only its owner tells it from the user's own. Only root can give a file away: elsewhere
// nothing is made and the answer is false (the test then skips).
//
//   if (!makeAnotherUsersFile(path, "{}"))
//       GTEST_SKIP() << "only root can make a file of another user";
inline bool makeAnotherUsersFile(const QString& path, const QByteArray& content)
{
    if (::geteuid() != 0)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    file.close();
    const QByteArray native = path.toLocal8Bit();
    return ::chmod(native.constData(), 0666) == 0 && ::chown(native.constData(), anotherUser, anotherUser) == 0;
}
