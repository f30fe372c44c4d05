#pragma once

#include "platform_base/owner_only.h"

#include <SQLiteCpp/Database.h>
#include <memory>
#include <stdexcept>
#include <string>

// How long a statement waits for another connection's lock on a store file before it fails with
// "database is locked": long enough to ride out another program's short write, short enough that the
// screen that waits on it still answers in time.
inline constexpr int storeBusyTimeoutMs = 2000;

// A store file that is not the user's own to use (owner_only::refusal): nothing was read or written.
class StoreFileRefused : public std::runtime_error {
public:
    StoreFileRefused(const std::string& path, owner_only::Refusal refusal);

    const owner_only::Refusal& refusal() const { return refusal_; }

private:
    owner_only::Refusal refusal_;
};

// Opens a store file the way both stores do: with `flags` (SQLite::OPEN_*) and the busy timeout set. One
// that may be created is made the user's alone first (SQLite gives its journal the file's mode). Throws
// StoreFileRefused for a file that is not the user's own or cannot be made where the path leads.
std::unique_ptr<SQLite::Database> openStoreFile(const std::string& path, int flags);
