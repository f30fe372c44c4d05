#pragma once

#include "common/store/sql_helper_voyage.h"
#include "common/store/store_rows.h"
#include "support/record_filler.h"
#include "support/store_fixture.h"

#include <QDate>

// Direct reads and writes of the store, past the operations under test.
class StoreOperationsTest : public StoreFixture {
public:
    template <class T> static T await(QFuture<T> future) { return future.result(); }
    static void await(QFuture<void> future) { future.waitForFinished(); }

    // Rows as the file holds them, read past the operations under test.
    static std::vector<OrderedJson> rawRows(const std::string& sql)
    {
        return await(SqlHelperVoyage::run([sql](SQLite::Database& database) {
            SQLite::Statement query(database, sql);
            std::vector<OrderedJson> rows;
            while (query.executeStep())
                rows.push_back(rowToJson(query));
            return rows;
        }));
    }
    static int rawCount(const std::string& table) { return static_cast<int>(rawRows("SELECT * FROM " + table).size()); }
    static void rawExec(const std::string& sql)
    {
        await(SqlHelperVoyage::run([sql](SQLite::Database& database) { database.exec(sql); }));
    }

    static std::string today() { return QDate::currentDate().toString("dd-MM-yyyy").toStdString(); }
};

// Every text field of a record set to "<key>-<tag>", so a round trip shows any key mixed up.
template <class Record> Record filledRecord(const std::string& tag)
{
    return recordFilledBy<Record>([&](const auto& key, auto& field) {
        if constexpr (std::is_same_v<FieldValue<decltype(field)>, std::string>)
            field = std::string(key) + "-" + tag;
    });
}
