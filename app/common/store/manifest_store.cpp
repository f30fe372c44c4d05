/*
 * Writes manifest rows into `excel_report`, updating or inserting each one. Both `upsertRows`
 * overloads lead to the template `upsertAll`, which sees the two row types only through the
 * overloads of `bindFields` and `numberOf`; another row type needs one of each. No transaction is
 * opened here, so the caller must hold one for the rows to be stored together or not at all.
 */
#include "common/store/manifest_store.h"

#include "models/data_info.h"

#include <SQLiteCpp/Statement.h>
#include <array>
#include <unordered_map>

namespace {

constexpr int storedFieldCount = static_cast<int>(ReeferManifestRow::fieldCount);

// The ten stored fields, in the order of the statements' marks; a missing one is written as "".
void bindFields(SQLite::Statement& statement, const DataInfo& row)
{
    // SQLite counts its marks from 1.
    int index = 1;
    for (DataInfo::Text DataInfo::*field : ReeferManifestRow::dataInfoFields())
        statement.bind(index++, (row.*field).value_or(""));
}

// The `Field` values serve as positions, so their order must be the column order of both
// statements. An absent field is bound as "", so an update blanks the stored value instead of
// keeping it.
void bindFields(SQLite::Statement& statement, const ReeferManifestRow& row)
{
    for (int i = 0; i < storedFieldCount; ++i) {
        const std::string_view text = row.get(static_cast<ReeferManifestRow::Field>(i)).value_or("");
        statement.bind(i + 1, std::string(text));
    }
}

std::optional<std::string> numberOf(const DataInfo& row)
{
    return row.containerNumber;
}

std::optional<std::string> numberOf(const ReeferManifestRow& row)
{
    const auto number = row.get(ReeferManifestRow::containerNumber);
    return number ? std::optional(std::string(*number)) : std::nullopt;
}

template <class Row> void upsertAll(SQLite::Database& database, const std::vector<Row>& rows)
{
    std::unordered_map<std::string, int64_t> stored;
    SQLite::Statement numbers(database, "SELECT id, containerNumber FROM excel_report ORDER BY id");
    while (numbers.executeStep()) {
        // Rows come by ascending id and `try_emplace` keeps the first entry: with one number under
        // ids 3 and 7, id 3 is updated and 7 stays untouched.
        if (!numbers.getColumn(1).isNull())
            stored.try_emplace(numbers.getColumn(1).getString(), numbers.getColumn(0).getInt64());
    }

    SQLite::Statement insert(database,
        "INSERT INTO excel_report (containerNumber, nameOfCargo, portOfOrigin, portOfDestination, temp, ventCbm, rh, "
        "c02, o2, CA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    SQLite::Statement update(database,
        "UPDATE excel_report SET containerNumber = ?, nameOfCargo = ?, portOfOrigin = ?, portOfDestination = ?, "
        "temp = ?, ventCbm = ?, rh = ?, c02 = ?, o2 = ?, CA = ? WHERE id = ?");
    for (const Row& row : rows) {
        // A row without a number matches no stored row, yet is written with "" (and so matches later "" rows).
        const std::optional<std::string> given = numberOf(row);
        const std::string number = given.value_or("");
        if (const auto found = given ? stored.find(number) : stored.end(); found != stored.end()) {
            bindFields(update, row);
            // The id's mark follows the field marks, so it is number 11 after ten fields.
            update.bind(storedFieldCount + 1, found->second);
            update.exec();
            // A statement that has run must be reset before it can be bound and run again for the
            // next row.
            update.reset();
        } else {
            bindFields(insert, row);
            insert.exec();
            insert.reset();
            // Remembering the new id lets a later row of the same list with this number update it
            // instead of adding a second one.
            stored.try_emplace(number, database.getLastInsertRowid());
        }
    }
}

} // namespace

void ManifestStore::upsertRows(SQLite::Database& database, const std::vector<DataInfo>& rows)
{
    upsertAll(database, rows);
}

void ManifestStore::upsertRows(SQLite::Database& database, const std::vector<ReeferManifestRow>& rows)
{
    upsertAll(database, rows);
}
