/*
 * Runs the container, manifest, stowage text, voyage and local user operations of
 * `SqlHelperVoyage` against a fresh store and pins down what each returns. Inserts of stowage
 * rows, stowage text and voyages give the new key, while updates and deletes give the number of
 * rows they changed, so 0 means that nothing matched. The tests await each operation before the
 * next, except the one that issues many upserts at once. Where a state cannot come from these
 * operations, `rawExec` writes it straight into the table.
 */
#include "models/data_info.h"
#include "models/login_user_detail.h"
#include "models/voyage_model.h"
#include "store_operations_fixture.h"

#include <functional>

namespace {

using ContainerOperationsTest = StoreOperationsTest;

// Builds a stowage row; the port goes into `portOfDestination`, which is the field
// `deleteBaplieContainerByPort` is tested against below.
DataInfo container(const std::string& number, const std::string& baroti, const std::string& port = "NLRTM")
{
    DataInfo info;
    info.isTemp = "0";
    info.containerNumber = number;
    info.baroti = baroti;
    info.portOfDestination = port;
    info.temp = "-18.0";
    return info;
}

// The number is optional because a manifest row may lack one, which the upsert treats differently
// from a row with a known number.
DataInfo chilledManifestRow(std::optional<std::string> number, const std::string& cargo)
{
    DataInfo info;
    info.containerNumber = std::move(number);
    info.nameOfCargo = cargo;
    info.temp = "2.0";
    return info;
}

} // namespace

TEST_F(ContainerOperationsTest, queriesOnAnEmptyStoreGiveEmptyListsOrNothing)
{
    // Each query is wrapped in a function so that it runs only in the loop, where a failure is
    // reported with its name. Lists must come back empty, while lookups of a single row must come
    // back without a value.
    const std::vector<std::pair<const char*, std::function<bool()>>> cases {
        { "getBaplieContainerTable", [] { return (*await(SqlHelperVoyage::getBaplieContainerTable())).empty(); } },
        { "getExcelFileDataTableList", [] { return await(SqlHelperVoyage::getExcelFileDataTableList()).empty(); } },
        { "getAllExcelFileDataTableList",
            [] { return await(SqlHelperVoyage::getAllExcelFileDataTableList()).empty(); } },
        { "getVoyageDataFromVoyageNo", [] { return await(SqlHelperVoyage::getVoyageDataFromVoyageNo("V1")).empty(); } },
        { "getBaplieContainerBarotiWise",
            [] { return !await(SqlHelperVoyage::getBaplieContainerBarotiWise("010282")); } },
        { "getBaplieDataContainerWise", [] { return !await(SqlHelperVoyage::getBaplieDataContainerWise("ABCU1")); } },
        { "getExcelFileDataTable2", [] { return !await(SqlHelperVoyage::getExcelFileDataTable2("ABCU1")); } },
        { "getLoadFilePathTable", [] { return !storedStowageText(); } },
        { "getUserDataTableFromEmail",
            [] { return !await(SqlHelperVoyage::getUserDataTableFromEmail("a@example.org")); } },
    };
    for (const auto& [name, isEmpty] : cases)
        EXPECT_TRUE(isEmpty()) << name;
}

TEST_F(ContainerOperationsTest, stowageRowsRoundTripAndDelete)
{
    DataInfo first = container("ABCU1234567", "010282", "NLRTM");
    first.CA = "yes"; // the stowage table has no CA column
    const int64_t firstId = await(SqlHelperVoyage::insertBaplieContainerTable(first));
    const int64_t secondId
        = await(SqlHelperVoyage::insertBaplieContainerTable(container("XYZU7654321", "010282", "DEHAM")));
    // This row shares the port DEHAM with the second one but not its `baroti`, so the lookup by
    // `baroti` and the delete by port select different pairs.
    await(SqlHelperVoyage::insertBaplieContainerTable(container("QQQU0000001", "030482", "DEHAM")));

    auto rows = (*await(SqlHelperVoyage::getBaplieContainerTable()));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, firstId);
    EXPECT_EQ(rows[0].containerNumber, "ABCU1234567");
    EXPECT_EQ(rows[0].CA, std::nullopt);
    EXPECT_EQ(rows[1].id, secondId);

    EXPECT_EQ(await(SqlHelperVoyage::getBaplieContainerBarotiWise("010282"))->id, firstId) << "the one stored first";
    EXPECT_EQ(await(SqlHelperVoyage::getBaplieDataContainerWise("XYZU7654321"))->id, secondId);

    // The copy carries the id of the stored row, and that id is what selects the row to update.
    DataInfo changed = rows[1];
    changed.baroti = "050682";
    // An absent value is written over the old one: the column is cleared, not skipped.
    changed.temp = std::nullopt;
    EXPECT_EQ(await(SqlHelperVoyage::updateBaplieContainerTable(changed)), 1);
    auto reread = await(SqlHelperVoyage::getBaplieDataContainerWise("XYZU7654321"));
    EXPECT_EQ(reread->baroti, "050682");
    EXPECT_EQ(reread->temp, std::nullopt);
    // Without an id the update matches no row; it neither inserts one nor changes others with the
    // same container number.
    DataInfo withoutId = changed;
    withoutId.id = std::nullopt;
    EXPECT_EQ(await(SqlHelperVoyage::updateBaplieContainerTable(withoutId)), 0);

    EXPECT_EQ(await(SqlHelperVoyage::deleteBaplieContainerByPort("USNYC")), 0);
    // XYZU7654321 and QQQU0000001 go here, which leaves only the row with `firstId` for the delete
    // by id.
    EXPECT_EQ(await(SqlHelperVoyage::deleteBaplieContainerByPort("DEHAM")), 2);
    EXPECT_EQ(await(SqlHelperVoyage::deleteBaplieContainerIdVise(999)), 0);
    EXPECT_EQ(await(SqlHelperVoyage::deleteBaplieContainerIdVise(firstId)), 1);
    // The table is empty by now, so one row is stored again to give the delete of all rows
    // something to count.
    await(SqlHelperVoyage::insertBaplieContainerTable(container("ABCU1234567", "010282")));
    EXPECT_EQ(await(SqlHelperVoyage::deleteBaplieContainer()), 1);
    EXPECT_TRUE((*await(SqlHelperVoyage::getBaplieContainerTable())).empty());
}

// The upsert looks for the container number: a known one updates its row in place and keeps the
// id, an unknown one adds a row. ABCU1 and ABCU2, then ABCU1 and ABCU3, therefore give three rows.
TEST_F(ContainerOperationsTest, manifestUpsertKeepsOneRowPerContainerNumber)
{
    await(SqlHelperVoyage::insertExcelFileDataTable(chilledManifestRow("ABCU1", "Bananas")));
    await(SqlHelperVoyage::insertExcelFileDataTable(chilledManifestRow("ABCU2", "Grapes")));
    // Kept for its ids, which must be the same after the second import.
    const auto before = await(SqlHelperVoyage::getAllExcelFileDataTableList());

    // A second import of the same manifest plus one new number.
    await(SqlHelperVoyage::insertExcelFileDataTable(chilledManifestRow("ABCU1", "Apples")));
    await(SqlHelperVoyage::insertExcelFileDataTable(chilledManifestRow("ABCU3", "Kiwis")));
    const auto after = await(SqlHelperVoyage::getAllExcelFileDataTableList());
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].id, before[0].id);
    EXPECT_EQ(after[0].nameOfCargo, "Apples");
    EXPECT_EQ(after[0].ventCbm, "") << "missing values are stored as empty texts";
    // `excel_report` has no `isTemp` column, so this field stays without a value instead of
    // reading as an empty text.
    EXPECT_EQ(after[0].isTemp, std::nullopt);

    // This list differs from `getAllExcelFileDataTableList`: it fills in the container number
    // alone, so its entries cannot be used for an update by id.
    const auto numbers = await(SqlHelperVoyage::getExcelFileDataTableList());
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[2].containerNumber, "ABCU3");
    EXPECT_EQ(numbers[2].id, std::nullopt) << "only the number is read";

    auto single = await(SqlHelperVoyage::getExcelFileDataTable2("ABCU2"));
    ASSERT_TRUE(single);
    EXPECT_EQ(single->id, before[1].id);
    EXPECT_EQ(single->CA, "");
    EXPECT_FALSE(await(SqlHelperVoyage::getExcelFileDataTable2("abcu2"))) << "compared exactly";
}

// Looking up the number and writing the row must happen as one step. If two of the 25 pending
// upserts could both look before either wrote, each would find nothing and NEWU1 would get two
// rows.
TEST_F(ContainerOperationsTest, manifestUpsertsIssuedWithoutAwaitingGiveOneRow)
{
    std::vector<QFuture<void>> pending;
    for (int i = 0; i < 25; ++i)
        pending.push_back(
            SqlHelperVoyage::insertExcelFileDataTable(chilledManifestRow("NEWU1", "Cargo " + std::to_string(i))));
    for (auto& future : pending)
        future.waitForFinished();
    const auto rows = await(SqlHelperVoyage::getAllExcelFileDataTableList());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].nameOfCargo, "Cargo 24") << "applied in the order issued";
}

// A missing number and an empty one behave differently on the way in, although both end up as an
// empty text in the table.
TEST_F(ContainerOperationsTest, manifestUpsertOfMissingAndEmptyNumbers)
{
    await(SqlHelperVoyage::insertExcelFileDataTable(chilledManifestRow(std::nullopt, "first")));
    await(SqlHelperVoyage::insertExcelFileDataTable(chilledManifestRow(std::nullopt, "second")));
    ASSERT_EQ(rawCount("excel_report"), 2) << "a missing number matches nothing";
    // Both stored rows now hold an empty text as their number, so the empty number does find a
    // match. It changes only the first of them: "first" becomes "third" and "second" stays.
    await(SqlHelperVoyage::insertExcelFileDataTable(chilledManifestRow("", "third")));
    const auto rows = await(SqlHelperVoyage::getAllExcelFileDataTableList());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].containerNumber, "");
    EXPECT_EQ(rows[0].nameOfCargo, "third") << "the empty number updates the first row with it";
    EXPECT_EQ(await(SqlHelperVoyage::deleteExcelFileDataTable()), 2);
}

TEST_F(ContainerOperationsTest, manifestRowWithNullsReadsAsNullText)
{
    // The upsert would store empty texts for the missing values; only a raw insert leaves real
    // NULLs in the other columns.
    rawExec("INSERT INTO excel_report (containerNumber) VALUES ('RAWU1')");
    auto row = await(SqlHelperVoyage::getExcelFileDataTable2("RAWU1"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->containerNumber, "RAWU1");
    // A NULL in a manifest row is read as the four letters "null", unlike a stowage row, where it
    // is read as no value.
    EXPECT_EQ(row->temp, "null");
    EXPECT_EQ(row->CA, "null");
}

// The insert returns the key of the new row, the update the number of rows changed, so the two
// results of 1 at the start mean different things.
TEST_F(ContainerOperationsTest, stowageFileTextIsReplacedAlsoAfterTheTableWasEmptied)
{
    EXPECT_EQ(await(SqlHelperVoyage::insertLoadFilePathTable("UNB+first'")), 1);
    EXPECT_EQ(await(SqlHelperVoyage::updateLoadFilePathTable("UNB+second'")), 1);
    EXPECT_EQ(storedStowageText(), "UNB+second'");

    EXPECT_EQ(await(SqlHelperVoyage::deleteEDIFileDataTable()), 1);
    EXPECT_EQ(storedStowageText(), std::nullopt);
    EXPECT_EQ(await(SqlHelperVoyage::insertLoadFilePathTable("UNB+third'")), 2) << "keys are not reused";
    // The only row now has key 2. An update that relied on key 1 would change nothing here, so the
    // row has to be found whatever its key is.
    EXPECT_EQ(await(SqlHelperVoyage::updateLoadFilePathTable("UNB+fourth'")), 1);
    EXPECT_EQ(storedStowageText(), "UNB+fourth'");
}

TEST_F(ContainerOperationsTest, voyagesRoundTrip)
{
    const int64_t id
        = await(SqlHelperVoyage::createVoyage("V001", "Rotterdam", "Santos", "01-03-2024", "MV Tern", "9123456"));
    // A second voyage shows that the lookup filters by number, and it makes the final delete count
    // 2.
    await(SqlHelperVoyage::createVoyage("V002", "A", "B", "C", "D", "E"));
    auto found = await(SqlHelperVoyage::getVoyageDataFromVoyageNo("V001"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, id);
    EXPECT_EQ(found[0].IMONo, "9123456");
    EXPECT_TRUE(await(SqlHelperVoyage::getVoyageDataFromVoyageNo("v001")).empty());

    // The arguments follow the columns: number, from, to, left berth, vessel and IMO number. The
    // absent fourth argument clears `myTo`, which held "Santos".
    EXPECT_EQ(await(SqlHelperVoyage::updateVoyage(id, "V001", "Antwerp", std::nullopt, "x", "MV Tern", "9123456")), 1);
    found = await(SqlHelperVoyage::getVoyageDataFromVoyageNo("V001"));
    EXPECT_EQ(found[0].myFrom, "Antwerp");
    EXPECT_EQ(found[0].myTo, std::nullopt);
    // An update without an id changes nothing and does not add V9, so the delete below still
    // counts two voyages.
    EXPECT_EQ(await(SqlHelperVoyage::updateVoyage(std::nullopt, "V9", "", "", "", "", "")), 0);
    EXPECT_EQ(await(SqlHelperVoyage::deleteVoyage()), 2);
}

// An email need not be unique in `user_data`. The lookup gives the user stored first, Ann, and Bob
// appears only once Ann's row is deleted.
TEST_F(ContainerOperationsTest, localUsersAreFoundByEmailAndDeletedById)
{
    rawExec("INSERT INTO user_data (userId, email, name) VALUES ('u1', 'a@example.org', 'Ann')");
    rawExec("INSERT INTO user_data (userId, email, name) VALUES ('u2', 'a@example.org', 'Bob')");
    auto user = await(SqlHelperVoyage::getUserDataTableFromEmail("a@example.org"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->name, "Ann");
    // `user_data` has no column for the registration time, so the field stays without a value.
    EXPECT_EQ(user->registrationTime, std::nullopt);
    EXPECT_EQ(await(SqlHelperVoyage::deleteUser(42)), 0);
    EXPECT_EQ(await(SqlHelperVoyage::deleteUser(user->id)), 1);
    EXPECT_EQ(await(SqlHelperVoyage::getUserDataTableFromEmail("a@example.org"))->name, "Bob");
}
