/*
 * Helpers between the store's tables and its records. The readColumn overloads move one column of
 * a query's current row into an optional field and refuse a value of another storage type.
 * valuesOf lines up a JSON row's values with a list of column names, and insertValues and
 * updateRow build statements with one placeholder per value. Table and column names are put into
 * the SQL text as they are, since SQLite binds only values, so they must come from the program and
 * not from data.
 */
#include "common/sql_helper_voyage_support.h"

#include <QDate>

namespace voyage_store {

namespace {

// Names the stored type for the error message. Whatever is neither integer nor float, a blob
// included, is reported as "String".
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
    SQLite::Column value = query.getColumn(column);
    if (value.isNull())
        return std::nullopt;
    return value;
}

} // namespace

void readColumn(SQLite::Statement& query, int column, const char* key, std::optional<std::string>& field)
{
    // Emptied first, so a null, a missing column or a refused type leaves no value from an earlier
    // row.
    field.reset();
    std::optional<SQLite::Column> value = storedValue(query, column);
    if (!value)
        return;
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
    // Strict: a value stored as the integer 5 is refused here, while 5.0 is accepted.
    if (!value->isFloat())
        throw RecordTypeError(key, "double?", kindOf(*value));
    field = value->getDouble();
}

std::string today()
{
    return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")).toStdString();
}

// Gives one value per key, in the order of the keys, so positions match the placeholders. A
// missing key and a JSON null are treated alike: for keys a, b and the row {"b": 1} the result is
// "" and 1, or null and 1 when emptyForMissing is false.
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

// Columns a, b become "(a, b) VALUES (?, ?)". The values must come in the same order, and at least
// one column is needed for valid SQL.
int64_t insertValues(SQLite::Database& database, const std::string& table, const std::vector<std::string>& columns,
    const std::vector<OrderedJson>& values)
{
    std::string names;
    std::string marks;
    for (const std::string& column : columns) {
        names += (names.empty() ? "" : ", ") + column;
        marks += marks.empty() ? "?" : ", ?";
    }
    SQLite::Statement insert(database, "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")");
    bindValues(insert, values);
    insert.exec();
    return database.getLastInsertRowid();
}

int updateRow(SQLite::Database& database, const std::string& table, const std::string& keyColumn,
    const OrderedJson& row, const std::vector<std::string>& keys)
{
    std::string assignments;
    std::vector<std::string> valueKeys;
    for (const std::string& key : keys) {
        // The key column only selects the row and is not assigned. At least one other key is
        // needed, or the SET clause would be empty.
        if (key == keyColumn)
            continue;
        if (!assignments.empty())
            assignments += ", ";
        assignments += key + " = ?";
        valueKeys.push_back(key);
    }
    // A field missing from the row sets its column to null; it does not keep the stored value.
    std::vector<OrderedJson> values = valuesOf(row, valueKeys, false);
    auto key = row.find(keyColumn);
    // Bound last, because the placeholder of the WHERE clause follows those of the assignments.
    values.push_back(key == row.end() ? OrderedJson(nullptr) : *key);
    return executeStatement(
        database, "UPDATE " + table + " SET " + assignments + " WHERE " + keyColumn + " = ?", values);
}

} // namespace voyage_store
