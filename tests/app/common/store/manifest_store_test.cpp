/*
 * Checks how a batch of manifest rows merges into the stored table by container number, and what
 * happens when that number is absent or empty. The helpers build a row and send a batch through
 * ManifestStore::upsertRows inside one transaction; the tests then read the table back and compare
 * it by position. Writes finish before the next step starts, because later rows must find the
 * earlier ones.
 */
#include "common/store/manifest_store.h"
#include "common/store/sql_helper_voyage.h"
#include "models/data_info.h"
#include "support/store_fixture.h"

namespace {

DataInfo manifestRow(const std::string& number, const std::string& cargo, std::optional<std::string> temp = "-18")
{
    DataInfo row;
    row.containerNumber = number;
    row.nameOfCargo = cargo;
    row.temp = std::move(temp);
    return row;
}

void upsert(const std::vector<DataInfo>& rows)
{
    // The lambda holds its own copy of the rows, so it does not depend on the caller's vector
    // while the transaction runs.
    SqlHelperVoyage::runInTransaction([rows](SQLite::Database& database) {
        ManifestStore::upsertRows(database, rows);
    }).waitForFinished();
}

} // namespace

using ManifestStoreTest = StoreFixture;

TEST_F(ManifestStoreTest, aNumberKeepsOneRowWithItsLastValuesAndEarlierManifestsStay)
{
    SqlHelperVoyage::insertExcelFileDataTable(manifestRow("OLDU0000001", "Old cargo")).waitForFinished();
    // A table written by an earlier version may hold one number twice: its first row is the one updated.
    SqlHelperVoyage::run([](SQLite::Database& database) {
        database.exec("INSERT INTO excel_report (containerNumber, nameOfCargo) VALUES ('DUPU0000001', 'first'), "
                      "('DUPU0000001', 'second')");
    }).waitForFinished();

    // ABCU1234565 occurs twice in this batch: Fish goes in as a new row, then Grapes overwrites
    // it. The batch thus adds one row to the three already stored, which gives 4.
    upsert({ manifestRow("ABCU1234565", "Fish", "-18"), manifestRow("DUPU0000001", "Meat"),
        manifestRow("ABCU1234565", "Grapes", std::nullopt) });

    const std::vector<DataInfo> rows = SqlHelperVoyage::getAllExcelFileDataTableList().result();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].nameOfCargo, "Old cargo");
    EXPECT_EQ(rows[1].nameOfCargo, "Meat");
    EXPECT_EQ(rows[2].nameOfCargo, "second");
    EXPECT_EQ(rows[3].containerNumber, "ABCU1234565");
    EXPECT_EQ(rows[3].nameOfCargo, "Grapes");
    // Absent values are written as empty texts.
    EXPECT_EQ(rows[3].temp, "");
    EXPECT_EQ(rows[3].CA, "");
}

TEST_F(ManifestStoreTest, aRowWithoutANumberIsAlwaysAddedAndAnEmptyNumberMatchesTheFirstSuch)
{
    DataInfo withoutNumber = manifestRow("", "none");
    withoutNumber.containerNumber.reset();
    // Even two equal rows in one batch do not match each other without a number.
    upsert({ withoutNumber, withoutNumber });
    // The single-row upsert of insertExcelFileDataTable takes the same path.
    SqlHelperVoyage::insertExcelFileDataTable(withoutNumber).waitForFinished();
    upsert({ manifestRow("", "empty") });

    const std::vector<DataInfo> rows = SqlHelperVoyage::getAllExcelFileDataTableList().result();
    ASSERT_EQ(rows.size(), 3u) << "a missing number matches no stored row";
    EXPECT_EQ(rows[0].containerNumber, "") << "yet it is written as an empty text";
    EXPECT_EQ(rows[0].nameOfCargo, "empty") << "which an empty number then overwrites, first row first";
    EXPECT_EQ(rows[1].nameOfCargo, "none");
    EXPECT_EQ(rows[2].nameOfCargo, "none");
}
