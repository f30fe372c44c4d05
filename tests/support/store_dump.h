#pragma once

#include "common/store/sql_helper_voyage.h"

#include <SQLiteCpp/Statement.h>
#include <string>
#include <vector>

// The main store's rows as text, read on the store worker: its tables, then every row of each in key
// order with each value's type. Two dumps are equal exactly when the tables hold the same.
inline std::string mainStoreDump()
{
    return SqlHelperVoyage::run([](SQLite::Database& database) {
        std::string dump;
        std::vector<std::string> tables;
        SQLite::Statement schema(database, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (schema.executeStep()) {
            tables.push_back(schema.getColumn(0).getString());
            dump += "table " + tables.back() + "\n";
        }
        for (const std::string& table : tables) {
            SQLite::Statement rows(database, "SELECT * FROM \"" + table + "\" ORDER BY rowid");
            while (rows.executeStep()) {
                dump += table + ":";
                for (int column = 0; column < rows.getColumnCount(); ++column) {
                    const SQLite::Column value = rows.getColumn(column);
                    dump += std::string(" ") + rows.getColumnName(column) + "=" + std::to_string(value.getType()) + ":"
                        + (value.isNull() ? "NULL" : value.getString());
                }
                dump += "\n";
            }
        }
        return dump;
    }).result();
}
