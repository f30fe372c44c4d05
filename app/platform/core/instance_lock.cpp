#include "platform/core/instance_lock.h"

#include <QDebug>
#include <QDir>
#include <QLockFile>
#include <memory>

namespace {

struct HeldLock {
    std::string folder;
    std::unique_ptr<QLockFile> file;
};

HeldLock& heldLock()
{
    static HeldLock held;
    return held;
}

} // namespace

std::string InstanceLock::lockFilePath(const std::string& folder)
{
    return QDir(QString::fromStdString(folder)).filePath("vantrel.lock").toStdString();
}

bool InstanceLock::acquire(const std::string& folder)
{
    HeldLock& held = heldLock();
    if (held.file && held.folder == folder)
        return true;
    QDir().mkpath(QString::fromStdString(folder));
    auto file = std::make_unique<QLockFile>(QString::fromStdString(lockFilePath(folder)));
    // Held for the whole run, so its age says nothing: only a lock whose process is gone is stale.
    file->setStaleLockTime(0);
    if (!file->tryLock(0)) {
        if (file->error() != QLockFile::PermissionError)
            return false;
        qWarning() << "no lock taken: the folder cannot be written:" << QString::fromStdString(folder);
        return true;
    }
    held = { folder, std::move(file) };
    return true;
}
