#include "common/store/sql_helper_voyage.h"
#include "common/store/store_rows.h"
#include "logic/alarms_spares/spares_exchange_merge.h"
#include "support/store_fixture.h"

#include <gtest/gtest.h>

using namespace spares_exchange;

namespace {

class SparesMergeTest : public StoreFixture {
protected:
    template <class T> static T await(QFuture<T> future) { return future.result(); }
    static void await(QFuture<void> future) { future.waitForFinished(); }

    static InventoryPartExcelDataModel line(const char* number, const char* actual, const char* price)
    {
        InventoryPartExcelDataModel l;
        l.manufacturer = "Carrier";
        l.partName = std::string("part ") + number;
        l.lastPartNumber = number;
        l.targetQty = actual;
        l.actualQty = actual;
        l.pricePerPiece = price;
        l.totalPrice = "local";
        l.remark = "shelf 2";
        return l;
    }
    static InventoryPartUseByUserModel use(const char* number, const char* user, const std::string& when)
    {
        InventoryPartUseByUserModel u;
        u.manufacturer = "Carrier";
        u.containerNo = "MSCU1234567";
        u.partName = std::string("part ") + number;
        u.lastPartNumber = number;
        u.userId = user;
        u.totalUsePart = "1";
        u.partUseDateAndTime = when;
        return u;
    }
    // What the sender's part row carries: its own counts and prices, which must never be stored.
    static InventoryPartExcelDataModel sent(const char* number)
    {
        InventoryPartExcelDataModel l = line(number, "999", "999");
        l.totalPrice = "998001.00";
        l.targetQty = "999";
        return l;
    }
    static std::vector<OrderedJson> table(const std::string& name)
    {
        return await(SqlHelperVoyage::run([name](SQLite::Database& database) {
            SQLite::Statement query(database, "SELECT * FROM " + name);
            std::vector<OrderedJson> rows;
            while (query.executeStep())
                rows.push_back(rowToJson(query));
            return rows;
        }));
    }
    static std::vector<std::vector<OrderedJson>> allTables()
    {
        return { table("inventory_part_excel_file"), table("user_wise_inventory_part_use_data"),
            table("inventory_part_use_data") };
    }
    void SetUp() override
    {
        StoreFixture::SetUp();
        for (const auto& l : { line("P1", "10", "12.5"), line("P2", "10", "12.5"), line("P3", "5", "2"),
                 line("P4", "bad", "1"), line("P5", "4", "4") })
            await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(l));
        for (int i = 0; i < 2; ++i)
            await(SqlHelperVoyage::insertInventoryPartUseByUserDataTable(
                use("P2", "", "0" + std::to_string(i) + "-01-2026 10:00:00")));
    }
};

} // namespace

TEST_F(SparesMergeTest, newUsesAreAddedAndMatchingLinesRecountedFromTheirOwnCounts)
{
    std::vector<InventoryPartUseByUserModel> uses;
    for (int i = 0; i < 3; ++i)
        uses.push_back(use("P1", "u7", "1" + std::to_string(i) + "-02-2026 09:00:00"));
    for (int i = 0; i < 9; ++i)
        uses.push_back(use("P2", "u7", "2" + std::to_string(i) + "-02-2026 09:00:00"));
    uses.push_back(use("P1", "u7", "10-02-2026 09:00:00")); // the same triple again in the workbook
    uses.push_back(use("P4", "u7", "01-03-2026 09:00:00"));
    uses.push_back(use("P9", "u7", "02-03-2026 09:00:00"));
    const std::vector<InventoryPartExcelDataModel> parts { sent("P1"), sent("P2"), sent("P3"), sent("P4"), sent("P9") };

    const SparesMergeResult result = await(addInventoryDataIntoDatabase(uses, parts));
    EXPECT_EQ(result.insertedUses, 14);
    EXPECT_EQ(result.recountedLines, 2);
    EXPECT_EQ(result.skippedPartNumbers, std::vector<std::string> { "P4" });
    ASSERT_EQ(result.stock.size(), 5u);
    const struct {
        const char* target;
        const char* total;
    } expected[] = { { "7", "87.5" }, { "-1", "0" }, { "5", "local" }, { "bad", "local" }, { "4", "local" } };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(result.stock[i].targetQty, expected[i].target) << i;
        EXPECT_EQ(result.stock[i].totalPrice, expected[i].total) << i;
        EXPECT_EQ(result.stock[i].pricePerPiece, i < 2 ? "12.5" : result.stock[i].pricePerPiece);
        EXPECT_EQ(result.stock[i].remark, "shelf 2");
    }
    EXPECT_EQ(table("user_wise_inventory_part_use_data").size(), 16u);

    // The same workbook again adds nothing and recounts to the same values.
    const std::vector<std::vector<OrderedJson>> before = allTables();
    const SparesMergeResult again = await(addInventoryDataIntoDatabase(uses, parts));
    EXPECT_EQ(again.insertedUses, 0);
    EXPECT_EQ(allTables(), before);
}

TEST_F(SparesMergeTest, aFailureMidwayLeavesEveryTableAsItWas)
{
    await(SqlHelperVoyage::run([](SQLite::Database& database) {
        database.exec("CREATE TRIGGER fail_on_p2 BEFORE UPDATE ON inventory_part_excel_file "
                      "WHEN NEW.lastPartNumber = 'P2' BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
    }));
    const std::vector<std::vector<OrderedJson>> before = allTables();
    QFuture<SparesMergeResult> merge
        = addInventoryDataIntoDatabase({ use("P1", "u1", "a"), use("P2", "u1", "b") }, { sent("P1"), sent("P2") });
    try {
        merge.waitForFinished();
        ADD_FAILURE() << "the merge did not fail";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("disk trouble"), std::string::npos) << e.what();
    }
    EXPECT_EQ(allTables(), before);
}

TEST_F(SparesMergeTest, unknownPartsAndPartsWithoutUsesChangeNothing)
{
    const std::vector<std::vector<OrderedJson>> before = allTables();
    const SparesMergeResult result = await(addInventoryDataIntoDatabase({}, { sent("P3"), sent("P404") }));
    EXPECT_EQ(result.recountedLines, 0);
    EXPECT_EQ(allTables(), before);
}
