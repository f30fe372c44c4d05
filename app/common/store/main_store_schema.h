#pragma once

#include <string>
#include <vector>

// The thirteen tables of the main store, in creation order, with their columns.
struct StoreColumn {
    std::string name;
    std::string type; // "TEXT", "INTEGER" or "REAL"
};

struct StoreTable {
    std::string name;
    std::string key;
    std::vector<StoreColumn> columns; // without the key

    // CREATE TABLE with the key as INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL.
    std::string createStatement(bool ifNotExists = false) const;
};

// An index of the main store: the file works without it, only slower.
struct StoreIndex {
    std::string name;
    std::string table;
    std::string columns; // comma-separated

    std::string createStatement() const;
};

const std::vector<StoreTable>& mainStoreTables();
const std::vector<StoreIndex>& mainStoreIndexes();
const StoreTable& mainStoreTable(const std::string& name);

inline constexpr int mainStoreVersion = 20;
