#include "platform/core/store_file.h"

std::unique_ptr<SQLite::Database> openStoreFile(const std::string& path, int flags)
{
    return std::make_unique<SQLite::Database>(path, flags, storeBusyTimeoutMs);
}
