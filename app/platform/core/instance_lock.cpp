#include "platform/core/instance_lock.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>

namespace {

struct HeldLock {
    std::string folder;
    std::unique_ptr<QLockFile> inFolder;
    std::unique_ptr<QLockFile> inRuntime;
};

HeldLock& heldLock()
{
    static HeldLock held;
    return held;
}

using Outcome = InstanceLock::Outcome;

Outcome failed(std::string reason)
{
    return { Outcome::Kind::failed, std::move(reason) };
}

// Why the folder cannot hold the program's data, when it cannot: made here when missing, so that a home
// without one starts, and every other cause named as it is (not taken for another copy).
std::optional<Outcome> folderProblem(const std::string& folder)
{
    struct stat status { };
    if (::lstat(folder.c_str(), &status) == 0 && S_ISLNK(status.st_mode) && ::stat(folder.c_str(), &status) != 0)
        return failed("Vantrel cannot use its data folder " + folder + ": it is a symbolic link to "
            + QFileInfo(QString::fromStdString(folder)).symLinkTarget().toStdString()
            + ", which does not exist. Make that folder, or remove the link.");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return failed("Vantrel cannot create its data folder " + folder + ": " + error.message());
    if (!std::filesystem::is_directory(folder, error))
        return failed("Vantrel cannot use its data folder " + folder + ": it is not a folder");
    return std::nullopt;
}

enum class Taken { yes, byAnother, cannot };

Taken take(std::unique_ptr<QLockFile>& file, const std::string& path)
{
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(path));
    // Held for the whole run, so its age says nothing: only a lock whose process is gone is stale.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        file = std::move(lock);
        return Taken::yes;
    }
    if (lock->error() == QLockFile::LockFailedError)
        return Taken::byAnother;
    qWarning() << "no lock taken in" << QString::fromStdString(path) << "error" << lock->error();
    return Taken::cannot;
}

} // namespace

std::string InstanceLock::lockFilePath(const std::string& folder)
{
    return QDir(QString::fromStdString(folder)).filePath("vantrel.lock").toStdString();
}

std::string InstanceLock::runtimeLockFilePath(const std::string& folder)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    // Named after the folder itself, so that two ways of writing its path (through a link) meet.
    QString canonical = QFileInfo(QString::fromStdString(folder)).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QFileInfo(QString::fromStdString(folder)).absoluteFilePath());
    const QByteArray key = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QDir(runtime).filePath("vantrel-" + QString::fromLatin1(key) + ".lock").toStdString();
}

InstanceLock::Outcome InstanceLock::acquire(const std::string& folder)
{
    HeldLock& held = heldLock();
    if ((held.inFolder || held.inRuntime) && held.folder == folder)
        return {};
    if (std::optional<Outcome> problem = folderProblem(folder))
        return *problem;

    HeldLock taking { folder, nullptr, nullptr };
    // The folder's own lock first: an earlier version holds that one alone.
    const Taken inFolder = take(taking.inFolder, lockFilePath(folder));
    if (inFolder == Taken::byAnother)
        return { Outcome::Kind::anotherCopy, {} };
    const std::string runtimePath = runtimeLockFilePath(folder);
    const Taken inRuntime = runtimePath.empty() ? Taken::cannot : take(taking.inRuntime, runtimePath);
    if (inRuntime == Taken::byAnother)
        return { Outcome::Kind::anotherCopy, {} };
    if (inFolder == Taken::cannot && inRuntime == Taken::cannot) {
        // Nothing can be written in the folder and there is no runtime folder: no copy can write the
        // stores there either, and the start tells the user.
        qWarning() << "no lock taken: neither the folder nor the runtime folder can be written:"
                   << QString::fromStdString(folder);
        return {};
    }
    held = std::move(taking);
    return {};
}
