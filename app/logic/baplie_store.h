#pragma once

#include "models/data_info.h"

#include <SQLiteCpp/Database.h>
#include <optional>
#include <string>
#include <vector>

// The stowage rows and the stored text of the last imported stowage file, as statements on an open
// database. Callers run them on the store worker, inside one transaction where they belong together.
class BaplieStore {
public:
    // The whole text of the last imported stowage file, or nothing.
    static std::optional<std::string> loadFilePath(SQLite::Database& database);
    // Inserts the text as the one stored row, or replaces the stored row's text.
    static void storeLoadFilePath(SQLite::Database& database, const std::string& text);
    // Appends the containers to `baplie_container_data` in order; gives the number inserted.
    static size_t insertContainers(SQLite::Database& database, const std::vector<DataInfo>& containers);
    // Every stowage row, with its id, in table order.
    static std::vector<DataInfo> containers(SQLite::Database& database);
};
