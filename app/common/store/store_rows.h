#pragma once

#include "models/record_fields.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Helpers for the store operations: rows become records through the records' own strict conversion.

// One result row as a map from column name to value (integers, reals, texts, null).
OrderedJson rowToJson(SQLite::Statement& query);

// Binds each value in order (1-based) to `query`: text, whole and real numbers, null.
void bindValues(SQLite::Statement& query, const std::vector<OrderedJson>& values);

// "INSERT INTO table (columns) VALUES (?, ...)".
std::string insertStatement(const std::string& table, const std::vector<std::string>& columns);

// INSERT of the given keys of `row` (a record's toJson) into `table`; gives the new row id.
// Column names come from the record's fixed keys, never from outside input.
int64_t insertRow(
    SQLite::Database& database, const std::string& table, const OrderedJson& row, const std::vector<std::string>& keys);

// The number of rows of one of the store's tables (a fixed name, never outside input).
size_t tableRowCount(SQLite::Database& database, const std::string& table);

// Runs one statement with bound values; gives the number of rows it changed.
int executeStatement(SQLite::Database& database, const std::string& sql, const std::vector<OrderedJson>& values = {});
// Runs one statement, prepared once, for each list of bound values in order; gives the rows changed in all.
int executeForEach(
    SQLite::Database& database, const std::string& sql, const std::vector<std::vector<OrderedJson>>& valueLists);

// One column into one record field, with the records' strict kinds: a text column fills only a text
// field, an integer only a whole number, a real only a real number; NULL or no such column leaves
// the field absent. Any other pairing throws RecordTypeError, as Record::fromJson would.
void readColumn(SQLite::Statement& query, int column, const char* key, std::optional<std::string>& field);
void readColumn(SQLite::Statement& query, int column, const char* key, std::optional<int64_t>& field);
void readColumn(SQLite::Statement& query, int column, const char* key, std::optional<double>& field);

// Runs a query with bound values and hands each row to `take` as a record, one at a time, until the
// rows end or `take` answers false. A record with a field table is read column by column with the
// records' strict kinds, without building a JSON map per row (the lists reach a million rows); a record
// with its own map reader gets each row as a map.
template <class Record, class Take>
void forEachRecord(
    SQLite::Database& database, const std::string& sql, const std::vector<OrderedJson>& values, Take take)
{
    SQLite::Statement query(database, sql);
    bindValues(query, values);
    if constexpr (!requires { Record::fields(); }) {
        while (query.executeStep())
            if (!take(Record::fromJson(rowToJson(query))))
                return;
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
        while (query.executeStep()) {
            Record record;
            index = 0;
            std::apply([&](const auto&... f) { (readColumn(query, columns[index++], f.key, record.*(f.member)), ...); },
                Record::fields());
            if (!take(std::move(record)))
                return;
        }
    }
}

// Every row of a query as records (at most `limit`). `expectedRows` only reserves room: a whole
// table's rows are read into one allocation instead of a growing one.
template <class Record>
std::vector<Record> readRecords(SQLite::Database& database, const std::string& sql,
    const std::vector<OrderedJson>& values = {}, size_t limit = SIZE_MAX, size_t expectedRows = 0)
{
    std::vector<Record> records;
    if (limit == 0)
        return records;
    records.reserve(std::min(expectedRows, limit));
    forEachRecord<Record>(database, sql, values, [&](Record&& record) {
        records.push_back(std::move(record));
        return records.size() < limit;
    });
    return records;
}

// An INSERT of fixed columns of one record kind, prepared once and run for every row that one job
// writes (a voyage's readings reach 50,000). Values are bound straight from the record's fields, with
// insertRow's kinds: a field without a value as NULL, or as "" when `missingAsEmpty`. Column names
// come from the record's fixed keys; one the record lacks is refused when the insert is made.
template <class Record> class RecordInserter {
public:
    RecordInserter(SQLite::Database& database, const std::string& table, const std::vector<std::string>& columns,
        bool missingAsEmpty = false)
        : database_(database)
        , statement_(database, insertStatement(table, columns))
        , missingAsEmpty_(missingAsEmpty)
    {
        binders_.reserve(columns.size());
        for (const std::string& column : columns)
            binders_.push_back(binderOf(column));
    }

    // Gives the new row id. A failed insert (a taken key, say) throws and leaves the inserter usable.
    int64_t insert(const Record& record)
    {
        statement_.tryReset();
        int index = 1;
        for (const Binder binder : binders_)
            binder(statement_, index++, record, missingAsEmpty_);
        // The texts are bound without a copy, so the bindings are cleared before the record can go.
        try {
            statement_.exec();
        } catch (...) {
            statement_.clearBindings();
            throw;
        }
        statement_.clearBindings();
        return database_.getLastInsertRowid();
    }

private:
    using Binder = void (*)(SQLite::Statement&, int, const Record&, bool);

    template <std::size_t I>
    static void bindField(SQLite::Statement& statement, int index, const Record& record, bool missingAsEmpty)
    {
        const auto& value = record.*(std::get<I>(Record::fields()).member);
        using Value = typename std::decay_t<decltype(value)>::value_type;
        if (!value) {
            if (missingAsEmpty)
                statement.bindNoCopy(index, "");
            else
                statement.bind(index);
        } else if constexpr (std::is_same_v<Value, std::string>)
            statement.bindNoCopy(index, *value);
        else if constexpr (std::is_same_v<Value, bool>)
            statement.bind(index, *value ? 1 : 0);
        else if constexpr (std::is_same_v<Value, int64_t>)
            statement.bind(index, static_cast<int64_t>(*value));
        else
            statement.bind(index, *value);
    }

    static Binder binderOf(const std::string& column)
    {
        return [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            Binder found = nullptr;
            ((found = !found && column == std::get<I>(Record::fields()).key ? &bindField<I> : found), ...);
            if (!found)
                throw std::invalid_argument("no field " + column + " to insert");
            return found;
        }
        (std::make_index_sequence<std::tuple_size_v<decltype(Record::fields())>>());
    }

    SQLite::Database& database_;
    SQLite::Statement statement_;
    bool missingAsEmpty_;
    std::vector<Binder> binders_;
};

template <class Record>
std::optional<Record> readFirstRecord(
    SQLite::Database& database, const std::string& sql, const std::vector<OrderedJson>& values = {})
{
    std::vector<Record> records = readRecords<Record>(database, sql, values, 1);
    if (records.empty())
        return std::nullopt;
    return std::move(records.front());
}
