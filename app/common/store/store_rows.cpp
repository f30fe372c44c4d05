/*
 * Carries values between SQLite statements and records in both directions. Going in, JSON values
 * pass through bindValues, which insertRow and the two execute functions call after preparing
 * their SQL and before running it. Coming out, a row is read whole by rowToJson or column by
 * column by the readColumn overloads; both need a statement that stands on a row. Nothing is kept
 * between calls.
 */
#include "common/store/store_rows.h"

#include <nlohmann/json.hpp>

namespace {

// Names the kind that was found, for RecordTypeError. The readers have ruled out null before they
// ask; a blob falls through to "String" like text.
const char* kindOf(int type)
{
    if (type == SQLite::INTEGER)
        return "int";
    if (type == SQLite::FLOAT)
        return "double";
    return "String";
}

} // namespace

// Each reader asks SQLite for the value's type once: every call into SQLite takes its lock, and the
// lists read 50,000 rows of 30 columns.
void readColumn(SQLite::Statement& query, int column, const char* key, std::optional<std::string>& field)
{
    // Cleared first, so that a missing column, a null or a throw cannot leave an earlier value in
    // the field.
    field.reset();
    if (column < 0)
        return;
    const SQLite::Column value = query.getColumn(column);
    const int type = value.getType();
    if (type == SQLite::Null)
        return;
    // Only the two number types are refused, so a blob passes and its bytes become the text.
    if (type == SQLite::INTEGER || type == SQLite::FLOAT)
        throw RecordTypeError(key, "String?", kindOf(type));
    field = value.getString();
}

void readColumn(SQLite::Statement& query, int column, const char* key, std::optional<int64_t>& field)
{
    field.reset();
    if (column < 0)
        return;
    const SQLite::Column value = query.getColumn(column);
    const int type = value.getType();
    if (type == SQLite::Null)
        return;
    if (type != SQLite::INTEGER)
        throw RecordTypeError(key, "int?", kindOf(type));
    field = value.getInt64();
}

void readColumn(SQLite::Statement& query, int column, const char* key, std::optional<double>& field)
{
    field.reset();
    if (column < 0)
        return;
    const SQLite::Column value = query.getColumn(column);
    const int type = value.getType();
    if (type == SQLite::Null)
        return;
    // Nothing is widened: a value stored as the integer 5 is refused here and reported as "int".
    if (type != SQLite::FLOAT)
        throw RecordTypeError(key, "double?", kindOf(type));
    field = value.getDouble();
}

OrderedJson rowToJson(SQLite::Statement& query)
{
    OrderedJson row = OrderedJson::object();
    for (int i = 0; i < query.getColumnCount(); ++i) {
        SQLite::Column column = query.getColumn(i);
        const std::string name = column.getName();
        if (column.isInteger())
            row[name] = column.getInt64();
        else if (column.isFloat())
            row[name] = column.getDouble();
        else if (column.isNull())
            row[name] = nullptr;
        else
            row[name] = column.getString();
    }
    return row;
}

void bindValues(SQLite::Statement& query, const std::vector<OrderedJson>& values)
{
    int index = 1;
    for (const OrderedJson& value : values) {
        // SQLite has no boolean type, so true and false go in as 1 and 0. An array or object
        // reaches the last branch and is stored as its JSON text.
        if (value.is_null())
            query.bind(index);
        else if (value.is_boolean())
            query.bind(index, value.get<bool>() ? 1 : 0);
        else if (value.is_number_integer())
            query.bind(index, static_cast<int64_t>(value.get<int64_t>()));
        else if (value.is_number_float())
            query.bind(index, value.get<double>());
        else if (value.is_string())
            query.bind(index, value.get<std::string>());
        else
            query.bind(index, value.dump());
        ++index;
    }
}

std::string insertStatement(const std::string& table, const std::vector<std::string>& columns)
{
    std::string names;
    std::string marks;
    for (const std::string& column : columns) {
        if (!names.empty()) {
            names += ", ";
            marks += ", ";
        }
        names += column;
        marks += '?';
    }
    return "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
}

int64_t insertRow(
    SQLite::Database& database, const std::string& table, const OrderedJson& row, const std::vector<std::string>& keys)
{
    std::vector<OrderedJson> values;
    values.reserve(keys.size());
    for (const std::string& key : keys) {
        auto it = row.find(key);
        // A key the row lacks is bound as NULL rather than left out, which keeps values and marks
        // in step; the table's own default for that column is therefore not used.
        values.push_back(it == row.end() ? OrderedJson(nullptr) : *it);
    }
    SQLite::Statement insert(database, insertStatement(table, keys));
    bindValues(insert, values);
    insert.exec();
    return database.getLastInsertRowid();
}

size_t tableRowCount(SQLite::Database& database, const std::string& table)
{
    return static_cast<size_t>(database.execAndGet("SELECT COUNT(*) FROM " + table).getInt64());
}

int executeStatement(SQLite::Database& database, const std::string& sql, const std::vector<OrderedJson>& values)
{
    SQLite::Statement statement(database, sql);
    bindValues(statement, values);
    return statement.exec();
}

int executeForEach(
    SQLite::Database& database, const std::string& sql, const std::vector<std::vector<OrderedJson>>& valueLists)
{
    SQLite::Statement statement(database, sql);
    int changed = 0;
    for (const std::vector<OrderedJson>& values : valueLists) {
        bindValues(statement, values);
        changed += statement.exec();
        // SQLite refuses new bindings on a statement that has run until it is reset. The reset
        // keeps the old bindings, so a list shorter than the one before would run with that one's
        // leftover values.
        statement.reset();
    }
    return changed;
}
