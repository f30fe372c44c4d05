/*
 * Saves readings and containers to a test database and reads the rows back. ReadingSave::refusal
 * checks the conditions for a save beforehand, and write then inserts a row when no earlier
 * reading is given or updates the one it gets. History rows are fetched for one container and put
 * in order by sortHistory. Containers are replaced by deleting some rows and writing one record in
 * a single transaction, which the tests prove by making the write fail through a trigger. The
 * database calls return futures, so each step is waited for before the next relies on it.
 */
#include "common/store/sql_helper_voyage.h"
#include "common/store/store_rows.h"
#include "logic/containers/container_history.h"
#include "logic/containers/reading_save.h"
#include "logic/plan/container_placement.h"
#include "models/data_info.h"
#include "platform/core/clock.h"
#include "platform/core/date_patterns.h"
#include "platform_base/service_locator.h"
#include "support/store_fixture.h"

#include <QDate>
#include <nlohmann/json.hpp>

namespace {

using F = ReadingField;

// Holds what a save needs besides the form: a voyage that exists in the database, a fixed clock,
// and the header items. The base set-up runs first and the base tear-down last, so what this class
// adds lies within them.
class ReadingStoreTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // Fixes the creation stamp of a saved reading, which the first test expects as 05-03-2024
        // 14:07:09.
        ServiceLocator::put<Clock>(std::make_shared<FixedClock>(DatePattern::fromLocal({ 2024, 3, 5, 14, 7, 9 })));
        voyage.id = SqlHelperVoyage::createVoyage("V1", "A", "B", "2024-03-01", "Ship", "123").result();
    }
    void TearDown() override
    {
        ServiceLocator::remove<Clock>();
        StoreFixture::TearDown();
    }

    // ASSERT macros need a void function, so a different row count is recorded with EXPECT and an
    // empty model is returned instead of calling front() on an empty list.
    static TempDataModel onlyRow()
    {
        auto rows = SqlHelperVoyage::getAllTempData().result();
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? TempDataModel {} : rows.front();
    }
    // Runs a statement through the same helper as the code under test and blocks until it is done,
    // so later calls see its effect.
    static void exec(const std::string& sql)
    {
        SqlHelperVoyage::run([sql](SQLite::Database& database) { database.exec(sql); }).waitForFinished();
    }
    // Returns the id of the new row, which the replace tests use to say what is to be deleted.
    static int64_t addContainer(const char* number, const char* baroti)
    {
        DataInfo row;
        row.containerNumber = number;
        row.baroti = baroti;
        return SqlHelperVoyage::insertBaplieContainerTable(row).result();
    }
    // Gives each row as number@position, so one comparison covers the row count, the numbers, the
    // positions and the order.
    static std::vector<std::string> storedNumbers()
    {
        std::vector<std::string> numbers;
        const auto stored = SqlHelperVoyage::getBaplieContainerTable().result();
        for (const auto& row : *stored)
            numbers.push_back(row.containerNumber.value_or("") + "@" + row.baroti.value_or(""));
        return numbers;
    }

    DataInfo container()
    {
        DataInfo row;
        row.containerNumber = "ABCU1234567";
        row.baroti = "010182";
        row.portOfOrigin = "NLRTM";
        row.portOfDestination = "SGSIN";
        return row;
    }

    VoyageModel voyage;
    // By position: report date, report time, ambient temperature, sea water temperature and the
    // report's creation stamp. A save needs the first four; without the fifth that stamp is stored
    // empty.
    const std::vector<std::string> header { "2024-03-05", "9:5", "21.00", "18.50", "05-03-2024 09:05:00" };
};

} // namespace

TEST_F(ReadingStoreTest, aNewReadingIsStoredWholeWithTwoDecimalsAndTheStamp)
{
    ReadingFormTexts form;
    form[F::setTemp] = "-18";
    // Not a single number, so it is stored as empty text; the "-" for the return air temperature
    // goes the same way.
    form[F::loadingTemp] = "-18.0 / -16";
    // Fresh Air is free text: it is stored as typed and does not show up among the invalid
    // messages.
    form[F::freshAir] = "30 cbm";
    form[F::deliveryAirTemp] = "-17.456";
    form[F::returnAirTemp] = "-";
    form[F::co2Set] = "5";
    form[F::ca] = "ca";
    form[F::ct] = "ct";
    form[F::errorCode] = "AL21";
    form[F::commodity] = "Fish";
    form[F::remark] = "fine";
    // The result is true when a row was inserted; an update of an existing reading gives false.
    ASSERT_TRUE(ReadingSave::write(std::nullopt, container(), voyage, header, form, false).result());

    TempDataModel expected;
    expected.idReport = 1;
    expected.containerNo = "ABCU1234567";
    expected.voyageId = voyage.id;
    expected.reportDate = "2024-03-05";
    expected.reportTime = "9:5";
    expected.stowagePosition = "010182";
    expected.POL = "NLRTM";
    expected.POD = "SGSIN";
    expected.commodity = "Fish";
    expected.setTemp = "-18.00";
    expected.loadingTemp = "";
    expected.DAT = "-17.46";
    expected.RAT = "";
    expected.freshAir = "30 cbm";
    expected.CO2set = "5.00";
    expected.CO2actual = "";
    expected.O2set = "";
    expected.O2actual = "";
    expected.CA = "ca";
    expected.CT = "ct";
    expected.AmbientTemp = "21.00";
    expected.SeaWaterTemp = "18.50";
    expected.errorCode = "AL21";
    expected.remark = "fine";
    expected.createdReportDate = "05-03-2024 09:05:00";
    expected.createdTempReportDate = "05-03-2024 14:07:09";
    // The modification date follows the system date and not the fixed clock, so it is worked out
    // here instead of being written as 05-03-2024.
    expected.modifiedTempReportDate = QDate::currentDate().toString("dd-MM-yyyy").toStdString();
    // These flags count downwards: 1 means no alerts and 0 means alerts, and the same holds for
    // haveDefrostMode.
    expected.haveInputAlerts = 1;
    expected.userName = "";
    expected.userEmail = "";
    expected.haveDefrostMode = 1;
    // Comparing the whole row as JSON also catches a column that was filled unexpectedly, and the
    // indented dump shows which one differs.
    EXPECT_EQ(onlyRow().toJson().dump(1), expected.toJson().dump(1));
    // The messages quote the typed texts, which the stored row no longer has because both became
    // empty.
    EXPECT_EQ(ReadingSave::invalidMessages(form), (std::vector<std::string> { "Loading temp: -18.0 / -16", "RAT: -" }));
}

TEST_F(ReadingStoreTest, defrostAlertsAndAFourItemHeaderShapeTheRow)
{
    ReadingFormTexts form;
    form[F::remark] = "typed";
    form.defrost = true;
    // Leaves out the creation stamp, which is the fifth header item.
    std::vector<std::string> fourItems(header.begin(), header.begin() + 4);
    ASSERT_TRUE(ReadingSave::write(std::nullopt, container(), voyage, fourItems, form, true).result());
    const TempDataModel row = onlyRow();
    // Defrost mode replaces the typed remark with its fixed text.
    EXPECT_EQ(row.remark, "Unit in Defrost Mode");
    EXPECT_EQ(row.haveDefrostMode, 0);
    EXPECT_EQ(row.haveInputAlerts, 0);
    EXPECT_EQ(row.createdReportDate, "");
}

TEST_F(ReadingStoreTest, anUpdateWritesTheFormAndKeepsEveryOtherColumnAndTheLoadingInformation)
{
    ReadingFormTexts first;
    first[F::setTemp] = "-18";
    ASSERT_TRUE(ReadingSave::write(std::nullopt, container(), voyage, header, first, true).result());
    // Fills columns that the form does not carry and sets an old modification date, so a lost
    // column or an unchanged date shows in the comparison.
    exec("UPDATE report SET loadingDate = '2024-03-01', loadingTime = '8:5', otherInformation = 'note', "
         "modifiedTempReportDate = '01-01-2000'");
    // Read after the direct UPDATE, so the earlier reading passed to write has the same values as
    // the table.
    const TempDataModel before = onlyRow();

    ReadingFormTexts second;
    second[F::setTemp] = "-20";
    second[F::commodity] = "Meat";
    EXPECT_FALSE(ReadingSave::write(before, container(), voyage, header, second, false).result());
    // Starting from the earlier row means that a column not named below has to stay exactly as it
    // was, the creation stamps and the id included.
    TempDataModel expected = before;
    expected.setTemp = "-20.00";
    expected.commodity = "Meat";
    // The second form leaves these fields empty, and an update writes them as empty texts instead
    // of skipping them.
    expected.loadingTemp = expected.DAT = expected.RAT = expected.CO2set = expected.CO2actual = expected.O2set
        = expected.O2actual = "";
    expected.freshAir = expected.CA = expected.CT = expected.errorCode = expected.remark = "";
    expected.haveInputAlerts = 1;
    expected.haveDefrostMode = 1;
    expected.modifiedTempReportDate = QDate::currentDate().toString("dd-MM-yyyy").toStdString();
    EXPECT_EQ(onlyRow().toJson().dump(1), expected.toJson().dump(1));
}

TEST_F(ReadingStoreTest, aSaveWithoutVoyageOrFullHeaderIsRefusedBeforeAnythingIsWritten)
{
    // The flags are given in the order refusal takes them; an absent message means that the save
    // may go ahead.
    struct Case {
        bool voyageFlag, reportFlag, closed, hasVoyage;
        size_t headerItems;
        std::optional<std::string> message;
    };
    // A closed report gets the same message as a missing one. Three header items are too few and
    // four are enough.
    const Case cases[] = {
        { false, true, false, true, 5, ReadingSave::noVoyageMessage },
        { true, false, false, true, 5, ReadingSave::noReportMessage },
        { true, true, true, true, 5, ReadingSave::noReportMessage },
        { true, true, false, false, 5, ReadingSave::incompleteMessage },
        { true, true, false, true, 3, ReadingSave::incompleteMessage },
        { true, true, false, true, 4, std::nullopt },
    };
    for (const auto& c : cases) {
        std::vector<std::string> items(header.begin(), header.begin() + long(c.headerItems));
        EXPECT_EQ(ReadingSave::refusal(
                      c.voyageFlag, c.reportFlag, c.closed, c.hasVoyage ? std::optional(voyage) : std::nullopt, items),
            c.message);
    }
    // write guards itself as well: without a voyage the exception comes out of result(), and the
    // table must still be empty afterwards.
    EXPECT_THROW(
        ReadingSave::write(std::nullopt, container(), std::nullopt, header, {}, false).result(), std::runtime_error);
    EXPECT_TRUE(SqlHelperVoyage::getAllTempData().result().empty());
}

TEST_F(ReadingStoreTest, historyListsNewestDateFirstLaterTimeFirstAndUndatedLast)
{
    // Stored out of order on purpose for the sort. The times have no leading zeros, so they must
    // be compared as numbers: as text "9:5" would come before "9:30" and "10:0".
    const std::pair<std::optional<std::string>, std::optional<std::string>> stored[]
        = { { "2024-02-28", "9:5" }, { std::nullopt, std::nullopt }, { "2023-12-31", "23:0" }, { "2024-03-01", "9:5" },
              { "2024-03-01", "10:0" }, { "2024-03-01", "9:30" } };
    for (const auto& [date, time] : stored) {
        TempDataModel row;
        row.containerNo = "ABCU1234567";
        row.reportDate = date;
        row.reportTime = time;
        SqlHelperVoyage::createTempReport(row).waitForFinished();
    }
    // Has the newest date of all, so it would come first if the query did not filter by container
    // number.
    TempDataModel other;
    other.containerNo = "ZZZU0000000";
    other.reportDate = "2025-01-01";
    SqlHelperVoyage::createTempReport(other).waitForFinished();

    auto rows = SqlHelperVoyage::getReportDataFromContainerVise("ABCU1234567").result();
    sortHistory(rows);
    std::vector<std::string> order;
    for (const auto& row : rows)
        order.push_back(row.reportDate.value_or("-") + " " + row.reportTime.value_or("-"));
    EXPECT_EQ(order,
        (std::vector<std::string> {
            "2024-03-01 10:0", "2024-03-01 9:30", "2024-03-01 9:5", "2024-02-28 9:5", "2023-12-31 23:0", "- -" }));
    EXPECT_EQ(historyColumns().size(), 20u);
    EXPECT_STREQ(historyColumns()[6].header, "temp");
    // The column headed "temp" shows the loading temperature, not the set temperature.
    EXPECT_EQ(historyColumns()[6].value, &TempDataModel::loadingTemp);
}

TEST_F(ReadingStoreTest, replacingContainersDeletesAndWritesAsOneUnit)
{
    // Two rows stand in the way of the new record: one occupies its position 010282, the other has
    // its container number at a different position.
    const int64_t occupant = addContainer("OCCU0000001", "010282");
    const int64_t holder = addContainer("NEWU0000001", "020282");
    DataInfo typed;
    typed.containerNumber = "NEWU0000001";
    typed.baroti = "010282";
    // Fills in defaults for what was not typed; the last three checks expect "0" for isTemp and
    // empty texts for the dangerous goods field and the weight.
    const DataInfo record = ContainerPlacement::newContainer(typed);

    // Makes the insert fail. A temporary trigger belongs to the connection that created it, so it
    // takes effect because exec and the replace share one.
    exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON baplie_container_data BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(SqlHelperVoyage::replaceBaplieContainers({ occupant, holder }, record).result(), std::exception);
    // Both rows are still there, so the deletes were rolled back together with the refused insert.
    EXPECT_EQ(storedNumbers(), (std::vector<std::string> { "OCCU0000001@010282", "NEWU0000001@020282" }));

    exec("DROP TRIGGER refuse");
    SqlHelperVoyage::replaceBaplieContainers({ occupant, holder }, record).waitForFinished();
    EXPECT_EQ(storedNumbers(), (std::vector<std::string> { "NEWU0000001@010282" }));
    const DataInfo stored = (*SqlHelperVoyage::getBaplieContainerTable().result()).front();
    EXPECT_EQ(stored.isTemp, "0");
    EXPECT_EQ(stored.imo, "");
    EXPECT_EQ(stored.cargoWeightMt, "");
}

TEST_F(ReadingStoreTest, anUpdateAfterDeletesKeepsTheEditedRowsIdAndFailsWhole)
{
    const int64_t edited = addContainer("EDIT0000001", "010182");
    const int64_t occupant = addContainer("OCCU0000001", "010282");
    // Read back from the table so that the record carries its id, which is how the later write
    // finds the row to update.
    DataInfo original = SqlHelperVoyage::getBaplieContainerBarotiWise("010182").result().value();
    DataInfo typed = original;
    typed.baroti = "010282";
    // With no number typed, the record gets XXXX followed by its new position, here XXXX010282.
    typed.containerNumber = "";
    const DataInfo record = ContainerPlacement::updatedContainer(original, typed);
    EXPECT_EQ(record.containerNumber, "XXXX010282");

    // This trigger fires on UPDATE, so the exception also shows that a record with an id is
    // updated in place and not inserted again.
    exec("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON baplie_container_data BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_THROW(SqlHelperVoyage::replaceBaplieContainers({ occupant }, record).result(), std::exception);
    EXPECT_EQ(storedNumbers(), (std::vector<std::string> { "EDIT0000001@010182", "OCCU0000001@010282" }));
    exec("DROP TRIGGER refuse");
    // The edited row is not in the list to delete, since removing it would leave nothing to
    // update.
    SqlHelperVoyage::replaceBaplieContainers({ occupant }, record).waitForFinished();
    const auto rows = (*SqlHelperVoyage::getBaplieContainerTable().result());
    ASSERT_EQ(rows.size(), 1u);
    // Keeping the id shows that the row was moved and not created anew.
    EXPECT_EQ(rows.front().id, edited);
    EXPECT_EQ(rows.front().containerNumber, "XXXX010282");
}
