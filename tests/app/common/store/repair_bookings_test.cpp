/*
 * Tests that saving a repair report also books the spare parts it used, and that both succeed or
 * fail together. A test fills the stock, calls the save with a report and a list of part names,
 * then compares the stock rows and the use logs with what it expects. The builders give report and
 * bookings the same container, voyage and make, so a test changes just the value it is about.
 * Stock rows are read back by position, so the order of the inserts matters.
 */
#include "models/inventory_part_excel_data_model.h"
#include "models/inventory_part_use_by_user_model.h"
#include "models/repair_report_data.h"
#include "store_operations_fixture.h"

namespace {

using RepairBookingsTest = StoreOperationsTest;

// Count and total are texts, so a test can also store an unreadable count such as "x". The part
// number is derived from the name ("Fan" gives "P-Fan"), and the fixed price of 25 is what one
// booked piece takes off the total.
InventoryPartExcelDataModel stockLine(const char* make, const char* name, const char* count, const char* total)
{
    InventoryPartExcelDataModel line;
    line.manufacturer = make;
    line.partName = name;
    line.lastPartNumber = std::string("P-") + name;
    line.targetQty = count;
    line.totalPrice = total;
    line.pricePerPiece = "25";
    return line;
}

SqlHelperVoyage::PartBookings bookings(std::vector<std::string> names)
{
    SqlHelperVoyage::PartBookings parts;
    parts.names = std::move(names);
    parts.voyageNo = "V7";
    parts.containerNoField = "ABCU1234567";
    parts.containerNumber = "ABCU1234567";
    parts.make = "Carrier";
    parts.useStamp = "16-12-2026 14:05:00";
    return parts;
}

RepairReportData report()
{
    RepairReportData r;
    r.containerNo = "ABCU1234567";
    r.voyageNo = "V7";
    r.manufacturer = "Carrier";
    return r;
}

TEST_F(RepairBookingsTest, aSaveBooksEveryMatchingStockRowAndStoresTheReport)
{
    await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("Carrier", "Fan", "4", "100.0")));
    await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("CARRIER Elite", "Fan", "1", "25")));
    await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("Daikin", "Fan", "9", "90")));
    await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("Carrier", "Fuse", "x", "10")));

    // The make is looked for inside the manufacturer, ignoring case, so "Carrier" finds both
    // "Carrier" and "CARRIER Elite". A name listed twice books two pieces from each matching row.
    const SqlHelperVoyage::SavedRepairReport saved
        = await(SqlHelperVoyage::saveRepairReportWithBookings(report(), bookings({ "Fan", "Fan", "Fuse" })));
    const int64_t id = saved.repairReportId;
    // The second Fan took the Elite line from 0 to -1: that is told, the first step to 0 is not.
    EXPECT_EQ(saved.belowZero, std::vector<std::string> { "Fan (P-Fan): -1" });

    const auto stock = (*await(SqlHelperVoyage::getInventoryPartExcelFileDataTableList()));
    // Two Fans at 25 each: 4 - 2 = 2 pieces, and 100.0 - 50 = 50.00, written back with two
    // decimals.
    EXPECT_EQ(stock[0].targetQty, "2");
    EXPECT_EQ(stock[0].totalPrice, "50.00");
    EXPECT_EQ(stock[1].targetQty, "-1");
    // The first Fan already brings the total to 25 - 25 = 0 and the second leaves it there: the
    // count may go negative, the total does not.
    EXPECT_EQ(stock[1].totalPrice, "0.00");
    EXPECT_EQ(stock[2].targetQty, "9"); // another make
    EXPECT_EQ(stock[3].targetQty, "x"); // unreadable: not booked
    // The first log gets one row per name, the unbooked Fuse included. The second gets one per
    // booked stock row: two Fans times two Carrier rows make four.
    EXPECT_EQ(rawCount("inventory_part_use_data"), 3);
    EXPECT_EQ(rawCount("user_wise_inventory_part_use_data"), 4);
    const auto uses = (*await(SqlHelperVoyage::getInventoryPartUseByUserDataTableList()));
    EXPECT_EQ(uses[0].partUseDateAndTime, "16-12-2026 14:05:00");
    EXPECT_EQ(uses[0].totalUsePart, "1");
    EXPECT_EQ(uses[0].userId, "");

    // Carrying the key over turns the second save into an update, so the lookup below still finds
    // a single report.
    RepairReportData again = report();
    again.repairReportId = id;
    again.description = "second save";
    const SqlHelperVoyage::SavedRepairReport updated
        = await(SqlHelperVoyage::saveRepairReportWithBookings(again, bookings({})));
    EXPECT_EQ(updated.repairReportId, id);
    EXPECT_TRUE(updated.belowZero.empty());
    const auto stored = await(SqlHelperVoyage::getRepairReportDataContainerVise("ABCU1234567", "V7"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].description, "second save");
}

TEST_F(RepairBookingsTest, withoutAMakeTheUseIsRecordedButNoStockRowIsBooked)
{
    // An empty make is contained in every manufacturer: it must not count as matching them all.
    await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("Carrier", "Fan", "4", "100")));
    SqlHelperVoyage::PartBookings parts = bookings({ "Fan" });
    parts.make.clear();

    await(SqlHelperVoyage::saveRepairReportWithBookings(report(), parts));

    EXPECT_EQ((*await(SqlHelperVoyage::getInventoryPartExcelFileDataTableList()))[0].targetQty, "4");
    EXPECT_EQ(rawCount("inventory_part_use_data"), 1);
    EXPECT_EQ(rawCount("user_wise_inventory_part_use_data"), 0);
}

TEST_F(RepairBookingsTest, aFailureMidwayLeavesEveryTableAsItWas)
{
    await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("Carrier", "Fan", "4", "100")));
    rawExec("CREATE TRIGGER refuse BEFORE INSERT ON repair_report_data "
            "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");

    // The error is held in the future and thrown on waiting, which is why only the wait stands
    // inside EXPECT_THROW.
    auto save = SqlHelperVoyage::saveRepairReportWithBookings(report(), bookings({ "Fan" }));
    EXPECT_THROW(save.waitForFinished(), SQLite::Exception);

    EXPECT_EQ((*await(SqlHelperVoyage::getInventoryPartExcelFileDataTableList()))[0].targetQty, "4");
    EXPECT_EQ(rawCount("inventory_part_use_data"), 0);
    EXPECT_EQ(rawCount("user_wise_inventory_part_use_data"), 0);
    EXPECT_EQ(rawCount("repair_report_data"), 0);
}

} // namespace
