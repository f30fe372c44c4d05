#include "common/store/manifest_store.h"

#include <SQLiteCpp/Statement.h>
#include <array>
#include <unordered_map>

namespace {

using Text = DataInfo::Text;

// The ten stored fields, in the order of the statements' marks.
const std::array<Text DataInfo::*, 10>& manifestFields()
{
    static const std::array<Text DataInfo::*, 10> fields { &DataInfo::containerNumber, &DataInfo::nameOfCargo,
        &DataInfo::portOfOrigin, &DataInfo::portOfDestination, &DataInfo::temp, &DataInfo::ventCbm, &DataInfo::rh,
        &DataInfo::c02, &DataInfo::o2, &DataInfo::CA };
    return fields;
}

void bindFields(SQLite::Statement& statement, const DataInfo& row)
{
    int index = 1;
    for (Text DataInfo::*field : manifestFields())
        statement.bind(index++, (row.*field).value_or(""));
}

} // namespace

void ManifestStore::upsertRows(SQLite::Database& database, const std::vector<DataInfo>& rows)
{
    std::unordered_map<std::string, int64_t> stored;
    SQLite::Statement numbers(database, "SELECT id, containerNumber FROM excel_report ORDER BY id");
    while (numbers.executeStep()) {
        if (!numbers.getColumn(1).isNull())
            stored.try_emplace(numbers.getColumn(1).getString(), numbers.getColumn(0).getInt64());
    }

    SQLite::Statement insert(database,
        "INSERT INTO excel_report (containerNumber, nameOfCargo, portOfOrigin, portOfDestination, temp, ventCbm, rh, "
        "c02, o2, CA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    SQLite::Statement update(database,
        "UPDATE excel_report SET containerNumber = ?, nameOfCargo = ?, portOfOrigin = ?, portOfDestination = ?, "
        "temp = ?, ventCbm = ?, rh = ?, c02 = ?, o2 = ?, CA = ? WHERE id = ?");
    for (const DataInfo& row : rows) {
        // A row without a number matches no stored row, yet is written with "" (and so matches later "" rows).
        const std::string number = row.containerNumber.value_or("");
        if (const auto found = row.containerNumber ? stored.find(number) : stored.end(); found != stored.end()) {
            bindFields(update, row);
            update.bind(static_cast<int>(manifestFields().size()) + 1, found->second);
            update.exec();
            update.reset();
        } else {
            bindFields(insert, row);
            insert.exec();
            insert.reset();
            stored.try_emplace(number, database.getLastInsertRowid());
        }
    }
}
