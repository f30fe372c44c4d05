/*
 * Settles whether a store file may be used before SQLite is given its path, so a refusal is thrown
 * while no connection exists yet.
 */
#include "platform/core/store_file.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::string refusalText(const std::string& path, const std::string& reason)
{
    const QFileInfo info(QString::fromStdString(path));
    return "Cannot use " + info.fileName().toStdString() + " in "
        + QDir::toNativeSeparators(info.absolutePath()).toStdString() + ": " + reason;
}

} // namespace

// The base is built before the member, so the reason is read before the refusal is moved from.
StoreFileRefused::StoreFileRefused(const std::string& path, owner_only::Refusal refusal)
    : std::runtime_error(refusalText(path, refusal.reason))
    , refusal_(std::move(refusal))
{
}

std::unique_ptr<SQLite::Database> openStoreFile(const std::string& path, int flags)
{
    // A file that is only read need not be makeable; what is there must still be the user's own.
    std::optional<owner_only::Refusal> refused
        = (flags & SQLite::OPEN_CREATE) != 0 ? owner_only::file(path) : owner_only::refusal(path);
    // Without OPEN_CREATE a missing file is let through, and opening it is left to fail with
    // SQLite's own error.
    if (refused && ((flags & SQLite::OPEN_CREATE) != 0 || !refused->concernsAMissingFile()))
        throw StoreFileRefused(path, std::move(*refused));
    return std::make_unique<SQLite::Database>(path, flags, storeBusyTimeoutMs);
}
