#pragma once

#include "models/record_fields.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <optional>
#include <string>
#include <vector>

// Helpers for the store operations: rows become records through the records' own strict conversion.

// One result row as a map from column name to value (integers, reals, texts, null).
OrderedJson rowToJson(SQLite::Statement& query);

// Binds each value in order (1-based) to `query`: text, whole and real numbers, null.
void bindValues(SQLite::Statement& query, const std::vector<OrderedJson>& values);

// Runs a query with bound values and converts every row with `Record::fromJson`.
template <class Record>
std::vector<Record> queryRecords(
    SQLite::Database& database, const std::string& sql, const std::vector<OrderedJson>& values = {})
{
    SQLite::Statement query(database, sql);
    bindValues(query, values);
    std::vector<Record> records;
    while (query.executeStep())
        records.push_back(Record::fromJson(rowToJson(query)));
    return records;
}

// The first row only, or nothing.
template <class Record>
std::optional<Record> queryFirstRecord(
    SQLite::Database& database, const std::string& sql, const std::vector<OrderedJson>& values = {})
{
    SQLite::Statement query(database, sql);
    bindValues(query, values);
    if (!query.executeStep())
        return std::nullopt;
    return Record::fromJson(rowToJson(query));
}

// INSERT of the given keys of `row` (a record's toJson) into `table`; gives the new row id.
// Column names come from the record's fixed keys, never from outside input.
int64_t insertRow(
    SQLite::Database& database, const std::string& table, const OrderedJson& row, const std::vector<std::string>& keys);

// Runs one statement with bound values; gives the number of rows it changed.
int executeStatement(SQLite::Database& database, const std::string& sql, const std::vector<OrderedJson>& values = {});
