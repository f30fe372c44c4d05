/*
 * The constructor takes write access away in one of two ways, and mounted_ records which, so that
 * the destructor reverses that one alone.
 */
#include "support/read_only_folder.h"

#include <QDir>
#include <QFile>
#include <stdexcept>
#include <sys/mount.h>
#include <unistd.h>

ReadOnlyFolder::ReadOnlyFolder(QString path)
    : path_(std::move(path))
{
    const QByteArray native = path_.toLocal8Bit();
    if (::geteuid() == 0) {
        if (::mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) != 0)
            throw std::runtime_error("cannot bind the folder " + path_.toStdString());
        // A new bind mount ignores the read-only flag, so it takes this second, remounting call.
        // If that fails, the bind must be detached here, because the destructor does not run for
        // an object whose constructor throws.
        if (::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            ::umount2(native.constData(), MNT_DETACH);
            throw std::runtime_error("cannot make the folder read-only " + path_.toStdString());
        }
        mounted_ = true;
        return;
    }
    setWritable(false);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (mounted_)
        ::umount2(path_.toLocal8Bit().constData(), MNT_DETACH);
    else
        setWritable(true);
}

void ReadOnlyFolder::setWritable(bool writable) const
{
    const QFileDevice::Permissions read = QFileDevice::ReadOwner | QFileDevice::ReadUser;
    const QFileDevice::Permissions write = QFileDevice::WriteOwner | QFileDevice::WriteUser;
    const QFileDevice::Permissions enter = QFileDevice::ExeOwner | QFileDevice::ExeUser;
    for (const QString& name : QDir(path_).entryList(QDir::Files | QDir::Hidden))
        QFile::setPermissions(QDir(path_).filePath(name), writable ? read | write : read);
    // The folder keeps its execute bit in both states: without it no file inside could be reached,
    // not even to give the write bits back.
    QFile::setPermissions(path_, writable ? read | write | enter : read | enter);
}
