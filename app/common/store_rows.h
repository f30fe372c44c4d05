#pragma once

#include "models/record_fields.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// Helpers for the store operations: rows become records through the records' own strict conversion.

// One result row as a map from column name to value (integers, reals, texts, null).
OrderedJson rowToJson(SQLite::Statement& query);

// Binds each value in order (1-based) to `query`: text, whole and real numbers, null.
void bindValues(SQLite::Statement& query, const std::vector<OrderedJson>& values);

// INSERT of the given keys of `row` (a record's toJson) into `table`; gives the new row id.
// Column names come from the record's fixed keys, never from outside input.
int64_t insertRow(
    SQLite::Database& database, const std::string& table, const OrderedJson& row, const std::vector<std::string>& keys);

// Runs one statement with bound values; gives the number of rows it changed.
int executeStatement(SQLite::Database& database, const std::string& sql, const std::vector<OrderedJson>& values = {});

// One column into one record field, with the records' strict kinds: a text column fills only a text
// field, an integer only a whole number, a real only a real number; NULL or no such column leaves
// the field absent. Any other pairing throws RecordTypeError, as Record::fromJson would.
void readColumn(SQLite::Statement& query, int column, const char* key, std::optional<std::string>& field);
void readColumn(SQLite::Statement& query, int column, const char* key, std::optional<int64_t>& field);
void readColumn(SQLite::Statement& query, int column, const char* key, std::optional<double>& field);

// Runs a query with bound values and reads every row into a record. A record with a field table is
// read column by column with the records' strict kinds, without building a JSON map per row (the
// lists reach 50,000 rows); a record with its own map reader gets each row as a map.
template <class Record>
std::vector<Record> readRecords(SQLite::Database& database, const std::string& sql,
    const std::vector<OrderedJson>& values = {}, size_t limit = SIZE_MAX)
{
    SQLite::Statement query(database, sql);
    bindValues(query, values);
    if constexpr (!requires { Record::fields(); }) {
        std::vector<Record> records;
        while (records.size() < limit && query.executeStep())
            records.push_back(Record::fromJson(rowToJson(query)));
        return records;
    } else {
        std::unordered_map<std::string, int> columnByName;
        for (int i = 0; i < query.getColumnCount(); ++i)
            columnByName.emplace(query.getColumnName(i), i);
        std::array<int, std::tuple_size_v<decltype(Record::fields())>> columns {};
        size_t index = 0;
        std::apply(
            [&](const auto&... f) {
                ((columns[index++] = columnByName.count(f.key) ? columnByName.at(f.key) : -1), ...);
            },
            Record::fields());
        std::vector<Record> records;
        while (records.size() < limit && query.executeStep()) {
            Record record;
            index = 0;
            std::apply([&](const auto&... f) { (readColumn(query, columns[index++], f.key, record.*(f.member)), ...); },
                Record::fields());
            records.push_back(std::move(record));
        }
        return records;
    }
}

template <class Record>
std::optional<Record> readFirstRecord(
    SQLite::Database& database, const std::string& sql, const std::vector<OrderedJson>& values = {})
{
    std::vector<Record> records = readRecords<Record>(database, sql, values, 1);
    if (records.empty())
        return std::nullopt;
    return std::move(records.front());
}
