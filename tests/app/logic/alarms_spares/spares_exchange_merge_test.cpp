/*
 * Merges spare part uses and stock lines from another installation's workbook into the local
 * database and checks the result, the tables and the rollback. One fixture uses small handmade
 * lines with part numbers; the other uses the bundled sample, whose parts have no numbers and are
 * matched by make and name. The flow is the same in both: SetUp stores the local stock, a test
 * hands uses and parts to addInventoryDataIntoDatabase, and the new counts are compared with local
 * count minus stored uses. Merging the same input twice must add nothing.
 */
#include "common/store/sql_helper_voyage.h"
#include "common/store/store_rows.h"
#include "logic/alarms_spares/spares_exchange_merge.h"
#include "logic/alarms_spares/spares_inventory_rows.h"
#include "logic/alarms_spares/spares_workbook.h"
#include "platform/settings/app_assets.h"
#include "platform/workbooks/workbook_reader.h"
#include "support/store_fixture.h"

#include <gtest/gtest.h>
#include <map>

namespace spares_exchange {

namespace {

class SparesMergeTest : public StoreFixture {
protected:
    // Blocks until the database work is done, so steps written one after another also run in that
    // order. A stored exception is rethrown here and fails the test.
    template <class T> static T await(QFuture<T> future) { return future.result(); }
    static void await(QFuture<void> future) { future.waitForFinished(); }

    // Target and actual start out equal, and the total is the word "local". A recount writes a
    // number there, so a line that still says "local" was not recounted.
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
        // The sent figures are far from the local ones, 999 pieces at 999 making 998001.00, so any
        // that leaked into the stock would stand out.
        InventoryPartExcelDataModel l = line(number, "999", "999");
        l.totalPrice = "998001.00";
        l.targetQty = "999";
        return l;
    }
    // SQL cannot bind a table name as a parameter, so it is joined into the statement; callers
    // pass fixed names.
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
    // A full snapshot of the stock and use tables. Comparing two of them shows that a merge left
    // every column of every row alone, not just the row counts.
    static std::vector<std::vector<OrderedJson>> allTables()
    {
        return { table("inventory_part_excel_file"), table("user_wise_inventory_part_use_data"),
            table("inventory_part_use_data") };
    }
    void SetUp() override
    {
        StoreFixture::SetUp();
        // The lines cover different outcomes: P1 and P2 can be recounted, P3 gets no uses, P4 has
        // a count that is no number, and P5 is not named by the incoming workbook.
        for (const auto& l : { line("P1", "10", "12.5"), line("P2", "10", "12.5"), line("P3", "5", "2"),
                 line("P4", "bad", "1"), line("P5", "4", "4") })
            await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(l));
        // Two uses of P2 are on record before any merge. They must count along with the incoming
        // ones.
        for (const char* stamp : { "00-01-2026 10:00:00", "01-01-2026 10:00:00" })
            await(SqlHelperVoyage::insertInventoryPartUseByUserDataTable(use("P2", "", stamp)));
    }
};

} // namespace

TEST_F(SparesMergeTest, newUsesAreAddedAndMatchingLinesRecountedFromTheirOwnCounts)
{
    std::vector<InventoryPartUseByUserModel> uses;
    // Days as numbers: GCC 12 warns falsely (-Wrestrict) on a short literal put before a string.
    for (int day = 10; day < 13; ++day)
        uses.push_back(use("P1", "u7", std::to_string(day) + "-02-2026 09:00:00"));
    for (int day = 20; day < 29; ++day)
        uses.push_back(use("P2", "u7", std::to_string(day) + "-02-2026 09:00:00"));
    // The same record twice: one part booked twice in one save, two pieces.
    uses.push_back(use("P1", "u7", "10-02-2026 09:00:00"));
    // P4 is in stock with an unreadable count and P9 is not in stock at all. Their uses are stored
    // all the same, though neither leads to a recount.
    uses.push_back(use("P4", "u7", "01-03-2026 09:00:00"));
    uses.push_back(use("P9", "u7", "02-03-2026 09:00:00"));
    const std::vector<InventoryPartExcelDataModel> parts { sent("P1"), sent("P2"), sent("P3"), sent("P4"), sent("P9") };

    const SparesMergeResult result = *await(addInventoryDataIntoDatabase(uses, parts));
    // Three uses of P1, nine of P2, the repeated P1 record, one of P4 and one of P9 make 15.
    EXPECT_EQ(result.insertedUses, 15);
    EXPECT_EQ(result.recountedLines, 2);
    // Only a stock line that has uses but no readable count is reported as skipped; P9, which has
    // no stock line, is not.
    EXPECT_EQ(result.skippedParts, std::vector<std::string> { "part P4 (P4)" });
    ASSERT_EQ(result.stock.size(), 5u);
    // P1 has four uses: 10 - 4 = 6, and 6 x 12.5 = 75.00. P2 has nine new and two stored uses: 10
    // - 11 = -1, and a count below zero is priced at 0.00. The other lines keep what SetUp gave
    // them.
    const struct {
        const char* target;
        const char* total;
    } expected[] = { { "6", "75.00" }, { "-1", "0.00" }, { "5", "local" }, { "bad", "local" }, { "4", "local" } };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(result.stock[i].targetQty, expected[i].target) << i;
        EXPECT_EQ(result.stock[i].totalPrice, expected[i].total) << i;
        EXPECT_EQ(result.stock[i].pricePerPiece, i < 2 ? "12.5" : result.stock[i].pricePerPiece);
        EXPECT_EQ(result.stock[i].remark, "shelf 2");
    }
    EXPECT_EQ(result.belowZero, std::vector<std::string> { "part P2 (P2): -1" });
    // The two uses from SetUp plus the 15 inserted ones.
    EXPECT_EQ(table("user_wise_inventory_part_use_data").size(), 17u);

    // The same workbook again adds nothing and recounts to the same values.
    const std::vector<std::vector<OrderedJson>> before = allTables();
    // The repeated P1 record is now stored twice, so both of its copies must be recognised as
    // already held. Counting down starts again from the actual quantity, not from the lowered
    // target, or P1 would drop from 6 to 2.
    const SparesMergeResult again = *await(addInventoryDataIntoDatabase(uses, parts));
    EXPECT_EQ(again.insertedUses, 0);
    EXPECT_EQ(allTables(), before);
}

TEST_F(SparesMergeTest, aFailureMidwayLeavesEveryTableAsItWas)
{
    await(SqlHelperVoyage::run([](SQLite::Database& database) {
        // The trigger makes SQLite refuse the update of P2's stock line and report the given text.
        // Whatever the merge wrote before that point has to be rolled back.
        database.exec("CREATE TRIGGER fail_on_p2 BEFORE UPDATE ON inventory_part_excel_file "
                      "WHEN NEW.lastPartNumber = 'P2' BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
    }));
    const std::vector<std::vector<OrderedJson>> before = allTables();
    QFuture<std::shared_ptr<SparesMergeResult>> merge
        = addInventoryDataIntoDatabase({ use("P1", "u1", "a"), use("P2", "u1", "b") }, { sent("P1"), sent("P2") });
    try {
        // waitForFinished() rethrows the exception stored in the future, so the next line is
        // reached only if the merge succeeded.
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
    // P3 is in stock but has no uses, stored or sent; P404 is not in stock. Neither may be
    // recounted, even though sent() gives both new figures.
    const SparesMergeResult result = *await(addInventoryDataIntoDatabase({}, { sent("P3"), sent("P404") }));
    EXPECT_EQ(result.recountedLines, 0);
    EXPECT_EQ(allTables(), before);
}

namespace {

// The bundled sample stock (parts without numbers) merging a workbook written by another
// installation that holds the same sample.
class SampleStockExchangeTest : public StoreFixture {
protected:
    // Both the local stock and the other installation's workbook are built from this list, so the
    // two sides hold the same parts.
    static std::vector<InventoryPartExcelDataModel> sampleStock()
    {
        const WorkbookReader book = WorkbookReader::fromBytes(
            AppAssets::load("assets/examples/Example_reefer_spares_inventory_for_app_default.xlsx").toStdString());
        return SparesInventoryRows::fromSheet(book.lastSheet());
    }
    // A use as the repair form books it: the stock line's make, name and (empty) number, no user id.
    static InventoryPartUseByUserModel booked(const char* make, const char* name, const char* when)
    {
        InventoryPartUseByUserModel u;
        u.manufacturer = make;
        u.containerNo = "TRIU8765432";
        u.partName = name;
        u.lastPartNumber = "";
        u.userId = "";
        u.totalUsePart = "1";
        u.partUseDateAndTime = when;
        return u;
    }
    // The other installation's workbook, written and read back as the import reads it.
    static ImportedSpares theirWorkbook(const std::vector<InventoryPartUseByUserModel>& uses)
    {
        return parseSparesExchange(spares_workbook::read([&] {
            const std::vector<char> bytes = spares_workbook::write(exchangeSheets(sampleStock(), uses));
            return std::string(bytes.begin(), bytes.end());
        }()));
    }
    // Gives one "target / total" text per part, with "-" for an absent value. The label is the
    // key, so two lines with the same label would fold into one entry.
    static std::map<std::string, std::string> countsByPart(const std::vector<InventoryPartExcelDataModel>& stock)
    {
        std::map<std::string, std::string> counts;
        for (const auto& line : stock)
            counts[partLabel(line)] = line.targetQty.value_or("-") + " / " + line.totalPrice.value_or("-");
        return counts;
    }
    template <class T> static T await(QFuture<T> future) { return future.result(); }

    void SetUp() override
    {
        StoreFixture::SetUp();
        for (const auto& line : sampleStock())
            await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(line));
    }
};

} // namespace

TEST_F(SampleStockExchangeTest, partsWithoutNumbersAreMatchedByMakeAndNameAndEachBookedPartCounts)
{
    const std::vector<InventoryPartExcelDataModel> before
        = (*await(SqlHelperVoyage::getInventoryPartExcelFileDataTableList()));
    ASSERT_EQ(before.size(), 15u);
    const char* save1 = "03-05-2026 09:15:00";
    const char* save2 = "04-05-2026 02:40:10";
    const ImportedSpares theirs = theirWorkbook({
        // One save of three parts, one of them twice: same stamp, same empty user id.
        booked("Carrier", "Evaporator fan motor", save1),
        booked("Carrier", "Main contactor", save1),
        booked("Carrier", "Main contactor", save1),
        // The same name under another make is another part.
        booked("Starcool", "Evaporator fan motor", save2),
        // Two more display modules than the one on board.
        booked("Carrier", "Controller display module", save1),
        booked("Carrier", "Controller display module", save2),
        // A use naming no part matches no stock line.
        booked("Carrier", "", save2),
    });
    ASSERT_EQ(theirs.uses.size(), 7u);
    ASSERT_EQ(theirs.parts.size(), 15u);

    // Starting from the state before the merge means that parts not overwritten below are expected
    // to stay exactly as they were.
    std::map<std::string, std::string> expected = countsByPart(before);
    // Each use takes one piece off the local count. One Carrier motor used leaves 1 at 185.50, two
    // contactors leave 1 at 46.00, and two display modules against one on board leave -1, priced
    // at 0.00.
    expected["Evaporator fan motor (Carrier)"] = "1 / 185.50";
    expected["Main contactor (Carrier)"] = "1 / 46.00";
    expected["Evaporator fan motor (Starcool)"] = "1 / 179.00";
    expected["Controller display module (Carrier)"] = "-1 / 0.00";

    const SparesMergeResult merged = *await(addInventoryDataIntoDatabase(theirs.uses, theirs.parts));
    // The use without a part name is stored too, which makes seven, but it touches no stock line,
    // so only four lines are recounted.
    EXPECT_EQ(merged.insertedUses, 7);
    EXPECT_EQ(merged.recountedLines, 4);
    EXPECT_EQ(countsByPart(merged.stock), expected);
    EXPECT_EQ(merged.belowZero, std::vector<std::string> { "Controller display module (Carrier): -1" });

    // Their file again adds no use and counts the same.
    const SparesMergeResult again = *await(addInventoryDataIntoDatabase(theirs.uses, theirs.parts));
    EXPECT_EQ(again.insertedUses, 0);
    EXPECT_EQ(countsByPart(again.stock), expected);
}

} // namespace spares_exchange
