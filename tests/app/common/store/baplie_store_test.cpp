/*
 * Checks the two store steps that touch imported stowage data: storing a whole file with its text,
 * and dropping readings whose container is no longer stowed. Both tests run the `BaplieStore`
 * functions inside `runInTransaction` and then read the outcome back through the public queries of
 * `SqlHelperVoyage`. Rows written one by one serve as the yardstick for rows written by an import.
 */
#include "app/logic/stowage/baplie/baplie_test_records.h"
#include "common/store/baplie_store.h"
#include "common/store/sql_helper_voyage.h"
#include "models/temp_data_model.h"
#include "support/store_fixture.h"

#include <gtest/gtest.h>

namespace {

class BaplieStoreTest : public StoreFixture { };

// Blocks until the operation is done and hands out its result; an error stored in the future is
// thrown here and ends the test.
template <class T> T waited(QFuture<T> future)
{
    future.waitForFinished();
    return future.result();
}

} // namespace

TEST_F(BaplieStoreTest, writesRowsAsSingleInsertDoesAndKeepsOneStoredText)
{
    DataInfo full = readerRecord({ { "isTemp", "2" }, { "nameOfCargo", "FISH" }, { "portOfOrigin", "NLRTM" },
        { "portOfDestination", "SGSIN" }, { "containerNumber", "ABCU1" }, { "cargoWeightMt", "25.0" },
        { "containerType", "45R1" }, { "temp", "-18.0 / -16" }, { "baroti", "010182" }, { "imo", "IMO" },
        { "classun", "/31234" }, { "ventCbm", "v" }, { "rh", "r" }, { "c02", "c" }, { "o2", "o" } });
    full.CA = "ignored";
    DataInfo sparse;
    sparse.baroti = "010184";

    // These two single inserts become rows 0 and 1, the pattern for every imported row below.
    waited(SqlHelperVoyage::insertBaplieContainerTable(full));
    waited(SqlHelperVoyage::insertBaplieContainerTable(sparse));
    // Each import appends its two containers but replaces the text, so two imports give 2 + 2 * 2
    // = 6 rows and one row in `file_path`.
    for (const char* text : { "FIRST", "SECOND" })
        SqlHelperVoyage::runInTransaction([text, full, sparse](SQLite::Database& database) {
            BaplieStore::storeImportedFile(database, text, { full, sparse });
        }).waitForFinished();

    std::vector<DataInfo> rows = (*waited(SqlHelperVoyage::getBaplieContainerTable()));
    ASSERT_EQ(rows.size(), 6u);
    // Ids differ from row to row, so they are cleared before the contents are compared.
    for (DataInfo& row : rows)
        row.id.reset();
    EXPECT_EQ(asJson({ rows[2], rows[3], rows[4], rows[5] }), asJson({ rows[0], rows[1], rows[0], rows[1] }));
    EXPECT_EQ(rows[0].containerNumber, "ABCU1");
    EXPECT_FALSE(rows[1].containerNumber.has_value());
    EXPECT_EQ(storedStowageText(), "SECOND");
    EXPECT_EQ(waited(SqlHelperVoyage::run(
                  [](SQLite::Database& db) { return db.execAndGet("SELECT COUNT(*) FROM file_path").getInt(); })),
        1);
}

// A stowage row without a number must not keep every reading: NOT IN over a list holding NULL matches
// nothing.
TEST_F(BaplieStoreTest, theReadingsOfNumbersNoStowageRowHoldsGoAlsoBesideARowWithoutANumber)
{
    const int dropped = waited(SqlHelperVoyage::runInTransaction([](SQLite::Database& database) {
        BaplieStore::appendContainers(database,
            { readerRecord({ { "containerNumber", "KEEP1" }, { "baroti", "010182" } }),
                readerRecord({ { "baroti", "010184" } }) });
        // The entries are SQL literals pasted into the statement: the quotes belong to them, and
        // NULL stays a real NULL instead of a text.
        for (const char* number : { "'KEEP1'", "'GONE1'", "'GONE1'", "NULL" })
            database.exec(std::string("INSERT INTO report (containerNo) VALUES (") + number + ")");
        return BaplieStore::dropOrphanedReadings(database);
    }));
    // Both GONE1 readings go. KEEP1 still has a stowage row, and the reading without a number
    // stays because it names no container that could be missing.
    EXPECT_EQ(dropped, 2);
    std::vector<std::string> kept;
    for (const TempDataModel& reading : waited(SqlHelperVoyage::getAllTempData()))
        kept.push_back(reading.containerNo.value_or("(none)"));
    EXPECT_EQ(kept, (std::vector<std::string> { "KEEP1", "(none)" }));
}
