/*
 * Opens the store through `SqlHelperVoyage` in an empty temporary folder and reads back the tables
 * and user version that the first operation creates. The fixture points `StandardFolders` at that
 * folder before the first operation and closes the store again before the folder goes.
 */
#include "common/main_store_schema.h"
#include "common/sql_helper_voyage.h"
#include "platform/standard_folders.h"
#include "support/temp_folder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class MainStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandardFolders::setInstance(std::make_shared<FixedStandardFolders>(folder.path().toStdString()));
    }
    void TearDown() override
    {
        // Closing must finish before the folders are reset and `folder` is destroyed, or the
        // connection would still hold a file inside a removed folder.
        SqlHelperVoyage::closeDatabase().waitForFinished();
        StandardFolders::setInstance(nullptr);
    }
    TempFolder folder;
};

std::vector<std::string> tableNames(SQLite::Database& database)
{
    std::vector<std::string> names;
    // SQLite adds `sqlite_sequence` by itself for AUTOINCREMENT tables, so it is left out; rowid
    // order is the order of creation.
    SQLite::Statement query(database, "SELECT name FROM sqlite_master WHERE type = 'table' AND name != 'sqlite_sequence' ORDER BY rowid");
    while (query.executeStep())
        names.push_back(query.getColumn(0).getString());
    return names;
}

} // namespace

TEST_F(MainStoreTest, createsFolderFileAndTablesInOrderAtVersion20)
{
    auto future = SqlHelperVoyage::run([](SQLite::Database& database) {
        return std::make_pair(tableNames(database), database.execAndGet("PRAGMA user_version").getInt());
    });
    future.waitForFinished();
    const auto [names, version] = future.result();
    std::vector<std::string> expected;
    for (const StoreTable& table : mainStoreTables())
        expected.push_back(table.name);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(version, 20);
    EXPECT_TRUE(QFileInfo::exists(folder.file("Support/PelorixDB/container_data6.db")));
}
