#include "logic/baplie_store.h"
#include "common/store_rows.h"

#include <SQLiteCpp/Statement.h>

std::optional<std::string> BaplieStore::loadFilePath(SQLite::Database& database)
{
    SQLite::Statement query(database, "SELECT filePath FROM file_path ORDER BY id LIMIT 1");
    if (!query.executeStep() || query.getColumn(0).isNull())
        return std::nullopt;
    return query.getColumn(0).getString();
}

void BaplieStore::storeLoadFilePath(SQLite::Database& database, const std::string& text)
{
    SQLite::Statement first(database, "SELECT id FROM file_path ORDER BY id LIMIT 1");
    if (first.executeStep()) {
        const int64_t id = first.getColumn(0).getInt64();
        first.reset();
        executeStatement(database, "UPDATE file_path SET filePath = ? WHERE id = ?", { text, id });
    } else {
        first.reset();
        executeStatement(database, "INSERT INTO file_path (filePath) VALUES (?)", { text });
    }
}

size_t BaplieStore::insertContainers(SQLite::Database& database, const std::vector<DataInfo>& containers)
{
    // One prepared statement for every row: a large vessel has tens of thousands of containers.
    SQLite::Statement insert(database,
        "INSERT INTO baplie_container_data (isTemp, nameOfCargo, portOfOrigin, portOfDestination, containerNumber, "
        "cargoWeightMt, containerType, temp, baroti, classun, imo, ventCbm, rh, c02, o2) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const DataInfo& container : containers) {
        const DataInfo::Text* columns[] = { &container.isTemp, &container.nameOfCargo, &container.portOfOrigin,
            &container.portOfDestination, &container.containerNumber, &container.cargoWeightMt,
            &container.containerType, &container.temp, &container.baroti, &container.classun, &container.imo,
            &container.ventCbm, &container.rh, &container.c02, &container.o2 };
        int index = 1;
        for (const DataInfo::Text* column : columns) {
            if (*column)
                insert.bindNoCopy(index, **column);
            else
                insert.bind(index);
            ++index;
        }
        insert.exec();
        insert.reset();
    }
    return containers.size();
}

std::vector<DataInfo> BaplieStore::containers(SQLite::Database& database)
{
    return queryRecords<DataInfo>(database, "SELECT * FROM baplie_container_data");
}
