/*
 * Reads query rows into record fields or JSON, and builds and runs statements from JSON values.
 * The readColumn overloads share storedValue, which settles the missing and null cases, so that
 * each is left with only its own type check. Writing goes the other way: insertStatement makes the
 * SQL text, bindValues fills its marks by position, and the statement is then run. Errors from
 * SQLite reach the caller as exceptions.
 */
#include "common/store_rows.h"

namespace {

const char* kindOf(SQLite::Column& value)
{
    if (value.isInteger())
        return "int";
    if (value.isFloat())
        return "double";
    return "String";
}

// The stored value, or nothing for a column the query lacks (-1) or a null.
std::optional<SQLite::Column> storedValue(SQLite::Statement& query, int column)
{
    if (column < 0)
        return std::nullopt;
    // A Column is a view of the statement's current row, not a copy of the value, so it must be
    // read before the query steps on.
    SQLite::Column value = query.getColumn(column);
    if (value.isNull())
        return std::nullopt;
    return value;
}

} // namespace

void readColumn(SQLite::Statement& query, int column, const char* key, std::optional<std::string>& field)
{
    field.reset();
    std::optional<SQLite::Column> value = storedValue(query, column);
    if (!value)
        return;
    // Numbers are not turned into text: a stored 7 throws with "int" as the found kind.
    if (value->isInteger() || value->isFloat())
        throw RecordTypeError(key, "String?", kindOf(*value));
    field = value->getString();
}

void readColumn(SQLite::Statement& query, int column, const char* key, std::optional<int64_t>& field)
{
    field.reset();
    std::optional<SQLite::Column> value = storedValue(query, column);
    if (!value)
        return;
    if (!value->isInteger())
        throw RecordTypeError(key, "int?", kindOf(*value));
    field = value->getInt64();
}

void readColumn(SQLite::Statement& query, int column, const char* key, std::optional<double>& field)
{
    field.reset();
    std::optional<SQLite::Column> value = storedValue(query, column);
    if (!value)
        return;
    // An integer is refused even though a double could hold it, so the stored type has to be real.
    if (!value->isFloat())
        throw RecordTypeError(key, "double?", kindOf(*value));
    field = value->getDouble();
}

OrderedJson rowToJson(SQLite::Statement& query)
{
    OrderedJson row = OrderedJson::object();
    for (int i = 0; i < query.getColumnCount(); ++i) {
        SQLite::Column column = query.getColumn(i);
        // The name is the key, so when two result columns share one, as in a join, the later value
        // replaces the earlier.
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
        // Separators go before each column but the first. Columns a and b for table t give "INSERT
        // INTO t (a, b) VALUES (?, ?)"; names are put in as they are, without quoting.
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
        // Values are gathered in the order of keys, the order in which the columns are named, so
        // the nth mark gets the nth column's value.
        values.push_back(it == row.end() ? OrderedJson(nullptr) : *it);
    }
    SQLite::Statement insert(database, insertStatement(table, keys));
    bindValues(insert, values);
    insert.exec();
    // SQLite keeps this id per connection, so it is read before anything else can insert through
    // the same one.
    return database.getLastInsertRowid();
}

size_t tableRowCount(SQLite::Database& database, const std::string& table)
{
    // COUNT(*) gives one row even for an empty table, so there is a value to read. A table name
    // cannot be a bound value, hence the joined text.
    return static_cast<size_t>(database.execAndGet("SELECT COUNT(*) FROM " + table).getInt64());
}

int executeStatement(SQLite::Database& database, const std::string& sql, const std::vector<OrderedJson>& values)
{
    SQLite::Statement statement(database, sql);
    bindValues(statement, values);
    return statement.exec();
}
