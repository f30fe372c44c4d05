/*
 * Builds and runs the general SQL statements that the store operations share. Values travel as
 * JSON: valuesOf picks them from a record's row in the order of a key list, and the statement
 * binds them in that same order. Table and column names are joined into the SQL text, so they must
 * come from fixed lists.
 */
#include "common/store/sql_helper_voyage_support.h"
#include "common/store/main_store_schema.h"

#include <QDate>
#include <nlohmann/json.hpp>

namespace voyage_store {

std::string today()
{
    // Meant for display and storage, not for sorting: as text, "02-01-2025" comes before
    // "31-12-2024".
    return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")).toStdString();
}

// The result has one value per key, in key order, even for keys the row lacks; leaving one out
// would shift the later values to the wrong question marks. With keys a, b and the row {"b": 5},
// it gives null, 5, or "", 5 with emptyForMissing.
std::vector<OrderedJson> valuesOf(const OrderedJson& row, const std::vector<std::string>& keys, bool emptyForMissing)
{
    std::vector<OrderedJson> values;
    values.reserve(keys.size());
    for (const std::string& key : keys) {
        auto it = row.find(key);
        const bool missing = it == row.end() || it->is_null();
        if (missing)
            values.push_back(emptyForMissing ? OrderedJson("") : OrderedJson(nullptr));
        else
            values.push_back(*it);
    }
    return values;
}

int emptyTables(SQLite::Database& database, const std::vector<std::string>& tables)
{
    int deleted = 0;
    for (const std::string& table : tables) {
        // Table names cannot be bound; only the store's own names get into the statement.
        const StoreTable& known = mainStoreTable(table);
        deleted += executeStatement(database, "DELETE FROM " + known.name);
    }
    return deleted;
}

int64_t insertValues(SQLite::Database& database, const std::string& table, const std::vector<std::string>& columns,
    const std::vector<OrderedJson>& values)
{
    SQLite::Statement insert(database, insertStatement(table, columns));
    bindValues(insert, values);
    insert.exec();
    // SQLite keeps this per connection, so it must be read before another insert runs on the same
    // database.
    return database.getLastInsertRowid();
}

// With keyColumn "id" and keys id, a, b, the statement sets "a = ?, b = ?" where "id = ?". At
// least one key besides keyColumn is needed, or the SET list is empty and the SQL invalid. Fields
// missing from the row are set to null.
int updateRow(SQLite::Database& database, const std::string& table, const std::string& keyColumn,
    const OrderedJson& row, const std::vector<std::string>& keys)
{
    std::string assignments;
    std::vector<std::string> valueKeys;
    for (const std::string& key : keys) {
        if (key == keyColumn)
            continue;
        if (!assignments.empty())
            assignments += ", ";
        assignments += key + " = ?";
        valueKeys.push_back(key);
    }
    std::vector<OrderedJson> values = valuesOf(row, valueKeys, false);
    auto key = row.find(keyColumn);
    // Goes last to match the question mark in the WHERE.
    values.push_back(key == row.end() ? OrderedJson(nullptr) : *key);
    return executeStatement(
        database, "UPDATE " + table + " SET " + assignments + " WHERE " + keyColumn + " = ?", values);
}

} // namespace voyage_store
