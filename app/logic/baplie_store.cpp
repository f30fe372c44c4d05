#include "logic/baplie_store.h"
#include "common/main_store_schema.h"
#include "common/store_rows.h"

#include <SQLiteCpp/Statement.h>

namespace {

using Text = DataInfo::Text;

// The record's text fields in the order of the table's columns; `id` is the key and `CA` has no column.
const std::vector<Text DataInfo::*>& stowageFields()
{
    static const std::vector<Text DataInfo::*> fields = [] {
        std::vector<Text DataInfo::*> ordered;
        for (const StoreColumn& column : mainStoreTable("baplie_container_data").columns)
            std::apply(
                [&](const auto&... field) {
                    (
                        [&] {
                            if constexpr (std::is_same_v<decltype(field.member), Text DataInfo::*>)
                                if (column.name == field.key)
                                    ordered.push_back(field.member);
                        }(),
                        ...);
                },
                DataInfo::fields());
        return ordered;
    }();
    return fields;
}

std::string insertStatement()
{
    std::string columns;
    std::string marks;
    for (const StoreColumn& column : mainStoreTable("baplie_container_data").columns) {
        columns += (columns.empty() ? "" : ", ") + column.name;
        marks += marks.empty() ? "?" : ", ?";
    }
    return "INSERT INTO baplie_container_data (" + columns + ") VALUES (" + marks + ")";
}

} // namespace

void BaplieStore::storeImportedFile(
    SQLite::Database& database, const std::string& text, const std::vector<DataInfo>& containers)
{
    // The same writes as getLoadFilePathTable followed by insertLoadFilePathTable or
    // updateLoadFilePathTable, here inside the caller's transaction.
    SQLite::Statement stored(database, "SELECT COUNT(*) FROM file_path");
    stored.executeStep();
    const bool hasRow = stored.getColumn(0).getInt64() > 0;
    stored.reset();
    if (hasRow)
        executeStatement(
            database, "UPDATE file_path SET filePath = ? WHERE id = (SELECT MIN(id) FROM file_path)", { text });
    else
        executeStatement(database, "INSERT INTO file_path (filePath) VALUES (?)", { text });
    appendContainers(database, containers);
}

void BaplieStore::appendContainers(SQLite::Database& database, const std::vector<DataInfo>& containers)
{
    // One prepared statement for every row, as insertBaplieContainerTable writes them (absent as null):
    // a large vessel has tens of thousands of containers.
    const std::vector<Text DataInfo::*>& fields = stowageFields();
    SQLite::Statement insert(database, insertStatement());
    for (const DataInfo& container : containers) {
        int index = 1;
        for (Text DataInfo::*field : fields) {
            if (const Text& value = container.*field)
                insert.bindNoCopy(index, *value);
            else
                insert.bind(index);
            ++index;
        }
        insert.exec();
        insert.reset();
    }
}
