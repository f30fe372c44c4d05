#pragma once

#include <SQLiteCpp/Database.h>
#include <memory>
#include <string>

// How long a statement waits for another connection's lock on a store file before it fails with
// "database is locked": long enough to ride out another program's short write, short enough that the
// screen that waits on it still answers in time.
inline constexpr int storeBusyTimeoutMs = 2000;

// Opens a store file the way both stores do: with `flags` (SQLite::OPEN_*) and the busy timeout set.
std::unique_ptr<SQLite::Database> openStoreFile(const std::string& path, int flags);
