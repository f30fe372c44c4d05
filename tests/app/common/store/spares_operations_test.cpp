/*
 * Checks the store calls for the spare parts stock, the two logs of used parts and the input alert
 * rules. The tests write records through the insert calls and read them back through the lists and
 * lookups, with one raw read to see what the columns really hold. Much of it is about missing
 * values: some are stored as empty texts, others stay null, and an empty part number must not act
 * as a search value. Updates and deletes are judged by the row count they return.
 */
#include "models/input_alert_model.h"
#include "models/inventory_part_excel_data_model.h"
#include "models/inventory_part_use_by_user_model.h"
#include "models/inventory_part_used_data.h"
#include "store_operations_fixture.h"

#include <nlohmann/json.hpp>

namespace {

using SparesOperationsTest = StoreOperationsTest;

// The total price and the remark are left unset on purpose: the first test checks what the store
// writes for them.
InventoryPartExcelDataModel stockLine(const std::string& partNumber, const std::string& name)
{
    InventoryPartExcelDataModel line;
    line.partName = name;
    line.manufacturer = "Carrier";
    line.lastPartNumber = partNumber;
    line.targetQty = "4";
    line.actualQty = "4";
    line.pricePerPiece = "12.50";
    return line;
}

// The manufacturer stays unset, so a test can see that it is read back as an empty text.
InventoryPartUseByUserModel use(const std::string& partNumber, const std::string& user, const std::string& when)
{
    InventoryPartUseByUserModel u;
    u.lastPartNumber = partNumber;
    u.userId = user;
    u.partUseDateAndTime = when;
    u.totalUsePart = "1";
    return u;
}

} // namespace

TEST_F(SparesOperationsTest, stockLinesStoreEmptyTextsForMissingValuesAndRoundTrip)
{
    InventoryPartExcelDataModel line = stockLine("P-100", "Fan motor");
    line.inventoryExcelId = 77; // never written
    const int64_t id = await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(line));
    await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("P-200", "Sensor")));
    await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("P-100", "Fan motor, spare")));

    // Read past the list call, so that the difference between an empty text and null is seen as
    // stored. A missing remark or total price becomes "", while a missing no or sheetName stays
    // null.
    const OrderedJson raw = rawRows("SELECT * FROM inventory_part_excel_file ORDER BY inventoryExcelId").at(0);
    EXPECT_EQ(raw["inventoryExcelId"], id);
    // The preset key of 77 is ignored and the store gives its own, unlike the repair reports,
    // where a given key is used.
    EXPECT_NE(id, 77);
    EXPECT_EQ(raw["remark"], "");
    EXPECT_EQ(raw["totalPrice"], "");
    EXPECT_TRUE(raw["no"].is_null());
    EXPECT_TRUE(raw["sheetName"].is_null());

    auto lines = (*await(SqlHelperVoyage::getInventoryPartExcelFileDataTableList()));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].partName, "Fan motor");
    // Two lines may share a part number, so the lookup returns a list. It compares case, so
    // "p-100" finds neither of them.
    EXPECT_EQ(await(SqlHelperVoyage::getInventoryDataPartNumberWise("P-100")).size(), 2u);
    EXPECT_TRUE(await(SqlHelperVoyage::getInventoryDataPartNumberWise("p-100")).empty());

    InventoryPartExcelDataModel changed = lines[1];
    changed.targetQty = "3";
    // An update treats a missing text like an insert does: the remark is read back as "" and not
    // as no value.
    changed.remark = std::nullopt;
    EXPECT_EQ(await(SqlHelperVoyage::updateInventoryPartExcelFileDataTable(changed)), 1);
    const auto reread = await(SqlHelperVoyage::getInventoryDataPartNumberWise("P-200")).at(0);
    EXPECT_EQ(reread.targetQty, "3");
    EXPECT_EQ(reread.remark, "");
    // Without a key the update has no row to aim at, so it changes none and reports 0.
    changed.inventoryExcelId = std::nullopt;
    EXPECT_EQ(await(SqlHelperVoyage::updateInventoryPartExcelFileDataTable(changed)), 0);
    EXPECT_EQ(await(SqlHelperVoyage::deleteInventoryPartExcelFileDataTable()), 3);
}

TEST_F(SparesOperationsTest, partUseLogsRoundTripAndMatchOnEveryValue)
{
    InventoryPartUsedData used;
    used.voyageNo = "V1";
    used.containerNo = "ABCU1";
    used.partName = "Fan motor";
    const int64_t usedId = await(SqlHelperVoyage::insertInventoryPartsUseDataTable(used));
    auto usedRows = (*await(SqlHelperVoyage::getInventoryPartsUseDataTableList()));
    ASSERT_EQ(usedRows.size(), 1u);
    EXPECT_EQ(usedRows[0].inventoryId, usedId);
    EXPECT_EQ(usedRows[0].manufacturer, "");

    await(SqlHelperVoyage::insertInventoryPartUseByUserDataTable(use("P-100", "", "01-03-2024 14:05:00")));
    // Same part and time as the row before, with only the user different, so the lookups below can
    // tell whether the user is compared.
    await(SqlHelperVoyage::insertInventoryPartUseByUserDataTable(use("P-100", "u7", "01-03-2024 14:05:00")));
    await(SqlHelperVoyage::insertInventoryPartUseByUserDataTable(use("P-200", "", "01-03-2024 14:05:00")));
    const auto all = (*await(SqlHelperVoyage::getInventoryPartUseByUserDataTableList()));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].manufacturer, "");
    EXPECT_EQ(all[0].userId, "");
    EXPECT_EQ(await(SqlHelperVoyage::getInventoryUseByUserDataPartNumberWise("P-100")).size(), 2u);

    // Time, part number and user must all agree. An empty user is a value like the others: it
    // finds the one row stored without a user and does not stand for every user, or the first case
    // would give 2.
    const std::vector<std::tuple<std::string, std::string, std::string, size_t>> lookups {
        { "01-03-2024 14:05:00", "P-100", "", 1 },
        { "01-03-2024 14:05:00", "P-100", "u7", 1 },
        { "01-03-2024 14:06:00", "P-100", "", 0 }, // same part and user, another time
        { "01-03-2024 14:05:00", "P-300", "", 0 },
    };
    for (const auto& [when, part, user, count] : lookups)
        EXPECT_EQ(await(SqlHelperVoyage::getInventoryUseByUserDataPartNoAndUserWise(when, part, user)).size(), count)
            << when << ' ' << part << ' ' << user;

    EXPECT_EQ(await(SqlHelperVoyage::deleteInventoryPartsUseDataTable()), 1);
    EXPECT_EQ(await(SqlHelperVoyage::deleteInventoryPartUseByUserDataTable()), 3);
}

TEST_F(SparesOperationsTest, anEmptyPartNumberFindsNoStockLineAndNoUse)
{
    // Lines and uses without a number, as the sample stock and its bookings have them.
    for (const char* name : { "Evaporator fan motor", "Main contactor" }) {
        await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("", name)));
        await(SqlHelperVoyage::insertInventoryPartUseByUserDataTable(use("", "", "01-03-2024 14:05:00")));
    }
    // Empty, blank and missing numbers are all tried. The rows above do hold an empty part number,
    // so a plain comparison would return both of them for the first case.
    for (const SqlHelperVoyage::Text& number :
        { SqlHelperVoyage::Text(""), SqlHelperVoyage::Text("  "), SqlHelperVoyage::Text() }) {
        EXPECT_TRUE(await(SqlHelperVoyage::getInventoryDataPartNumberWise(number)).empty());
        EXPECT_TRUE(await(SqlHelperVoyage::getInventoryUseByUserDataPartNumberWise(number)).empty());
        EXPECT_TRUE(
            await(SqlHelperVoyage::getInventoryUseByUserDataPartNoAndUserWise("01-03-2024 14:05:00", number, ""))
                .empty());
    }
}

TEST_F(SparesOperationsTest, inputAlertRulesKeepTheirOrderAndRealLimits)
{
    EXPECT_TRUE(await(SqlHelperVoyage::getInputAlertTable()).empty());
    const std::vector<std::string> titles { "Loading temp - Set temp", "DAT - Set temp", "RAT - Set temp" };
    // The inserts are started without waiting in between, so the check on the titles shows that
    // the store keeps the order of the calls. All of them are waited for before the fourth rule is
    // added, which makes that one the last.
    std::vector<QFuture<int64_t>> pending;
    for (const std::string& title : titles)
        pending.push_back(SqlHelperVoyage::insertInputAlertTable(InputAlertModel { std::nullopt, title, 5.0, 0 }));
    for (auto& future : pending)
        future.waitForFinished();
    await(SqlHelperVoyage::insertInputAlertTable(
        InputAlertModel { std::nullopt, "no limit", std::nullopt, std::nullopt }));

    auto rules = await(SqlHelperVoyage::getInputAlertTable());
    ASSERT_EQ(rules.size(), 4u);
    for (size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(rules[i].title, titles[i]);
    EXPECT_EQ(rules[0].value, 5.0);
    // The flag reads the other way round from what one may expect: a rule with isAllow 0 is on,
    // and one with isAllow 1 is off, as the end of this test shows.
    EXPECT_TRUE(rules[0].isOn());
    // A missing limit must stay missing; read back as 0 it would be a real limit.
    EXPECT_EQ(rules[3].value, std::nullopt);
    EXPECT_EQ(rules[3].isAllow, std::nullopt);

    InputAlertModel changed = rules[1];
    changed.value = 2.5;
    changed.isAllow = 1;
    EXPECT_EQ(await(SqlHelperVoyage::updateInputAlertTable(changed)), 1);
    changed.id = std::nullopt;
    EXPECT_EQ(await(SqlHelperVoyage::updateInputAlertTable(changed)), 0);
    rules = await(SqlHelperVoyage::getInputAlertTable());
    EXPECT_EQ(rules[1].value, 2.5);
    EXPECT_FALSE(rules[1].isOn());
}
