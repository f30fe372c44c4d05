/*
 * Tests storing imported readings at two levels: directly through
 * exportExcelFileAndStoreIntoDatabase and addSameReportReadings, and as a whole through
 * importWorkbook. The first call stores rows whose container, date and time are not yet in the
 * store and returns the others; the second stores such returned rows anyway, beside the ones
 * already there. Rows lacking names, flags or a modified date are completed on the way in. The
 * store is compared before and after each failing call, because either all rows of a call are kept
 * or none.
 */
#include "logic/reports/readings_exchange_import.h"
#include "logic/reports/readings_exchange_store.h"
#include "logic/reports/readings_exchange_workbook.h"
#include "models/voyage_model.h"
#include "support/store_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace readings_exchange {
namespace {

class ReadingsExchangeStoreTest : public StoreFixture {
protected:
    // A reading as the store already holds it. Both flags are 0, so they can be told apart from
    // the 1 that storing an imported row fills in.
    static TempDataModel stored(const char* container, const char* date, const char* time, int64_t voyage = 1)
    {
        TempDataModel r;
        r.containerNo = container;
        r.reportDate = date;
        r.reportTime = time;
        r.voyageId = voyage;
        r.DAT = "-18.1";
        r.createdTempReportDate = "05-03-2024 09:05:00";
        r.haveInputAlerts = 0;
        r.haveDefrostMode = 0;
        r.userName = "First Officer";
        return r;
    }
    // Leaves user, flags and dates absent, so whatever a test finds in those fields afterwards was
    // added while storing.
    static TempDataModel imported(const char* container, const char* date, const char* time)
    {
        TempDataModel r;
        r.containerNo = container;
        r.reportDate = date;
        r.reportTime = time;
        r.DAT = "-17.0";
        return r;
    }
    static LoginUserDetail sender()
    {
        LoginUserDetail user;
        user.name = "Second Officer";
        user.email = "second@ship.example";
        return user;
    }
    static std::vector<TempDataModel> all() { return SqlHelperVoyage::getAllTempData().result(); }
    static std::string workbookOf(const std::vector<TempDataModel>& rows, const std::optional<LoginUserDetail>& from)
    {
        int switches = 0;
        const std::vector<char> bytes = writeWorkbook(rows, from, {}, switches);
        return std::string(bytes.begin(), bytes.end());
    }
    // A template because the lists compared may have different row types; a row needs only an
    // optional containerNo and reportDate.
    template <class Row> static std::vector<std::string> containersOf(const std::vector<Row>& rows)
    {
        std::vector<std::string> numbers;
        for (const Row& row : rows)
            numbers.push_back(row.containerNo.value_or("") + " " + row.reportDate.value_or(""));
        return numbers;
    }
    // Turns all rows into text in store order, so two equal dumps mean that no row was added,
    // removed, moved or changed in a field that toJson writes.
    static std::string dump(const std::vector<TempDataModel>& rows)
    {
        std::string text;
        for (const TempDataModel& row : rows)
            text += row.toJson().dump() + "\n";
        return text;
    }
};

TEST_F(ReadingsExchangeStoreTest, ourOwnWorkbookImportsAsAllPresentAndStoresNothing)
{
    // Covers what separates readings: another date for the same container, and another container
    // on a different voyage.
    for (const TempDataModel& r : { stored("MSCU1234567", "2024-03-05", "9:5"),
             stored("MSCU1234567", "2024-03-04", "9:5"), stored("TGHU7654321", "2024-03-05", "9:5", 2) })
        SqlHelperVoyage::createTempReport(r).waitForFinished();
    const std::vector<TempDataModel> before = all();
    int switches = 0;
    const std::vector<char> bytes = writeWorkbook(before, sender(), {}, switches);
    const ImportedReadings back = readWorkbook(std::string(bytes.begin(), bytes.end()));
    ASSERT_EQ(back.rows.size(), 3u);

    // Takes rows and sender exactly as read back from the workbook, so this also fails if writing
    // or reading alters a container, date or time, since the row would then count as new.
    const std::vector<TempDataModel> present = exportExcelFileAndStoreIntoDatabase(back.rows, back.sender).result();
    EXPECT_EQ(present.size(), 3u);
    EXPECT_EQ(dump(all()), dump(before));
}

TEST_F(ReadingsExchangeStoreTest, newRowsAreCompletedAndStoredAndPresentOnesListed)
{
    // Stored under voyage 9, while the imported rows carry no voyage: the match rests on
    // container, date and time alone.
    SqlHelperVoyage::createTempReport(stored("MSCU1", "2024-03-05", "9:5", 9)).waitForFinished();
    TempDataModel withUser = imported("TGHU2", "2024-03-05", "9:5");
    // Empty and absent differ: an absent name is filled from the sender, an empty one is kept as
    // it is.
    withUser.userName = "";
    withUser.userEmail = "";
    withUser.modifiedTempReportDate = "04-03-2024";
    const std::vector<TempDataModel> rows {
        imported("MSCU1", "2024-03-05", "9:5"), // another voyage's reading: present
        imported("MSCU1", "2024-03-05", "9:6"), // other time: new
        imported("MSCU1", "2024-03-05", "9:6"), // repeats the row before: present
        withUser,
    };
    // Of four rows two are new, the first "9:6" and the TGHU2 one. The repeated "9:6" is found
    // because rows stored earlier in the same call count as present too.
    const std::vector<TempDataModel> present = exportExcelFileAndStoreIntoDatabase(rows, sender()).result();
    ASSERT_EQ(present.size(), 2u);
    // The returned list follows the order of the workbook, so the row present from the start comes
    // before the repeated one.
    EXPECT_EQ(present[0].reportTime, "9:5");
    EXPECT_EQ(present[1].reportTime, "9:6");

    const std::vector<TempDataModel> after = all();
    ASSERT_EQ(after.size(), 3u);
    // Index 0 is the reading stored at the start; the new rows follow in the order they were
    // imported.
    const TempDataModel& fresh = after[1];
    EXPECT_EQ(fresh.userName, "Second Officer") << "absent names come from the sender";
    EXPECT_EQ(fresh.userEmail, "second@ship.example");
    EXPECT_EQ(fresh.haveInputAlerts, 1);
    EXPECT_EQ(fresh.haveDefrostMode, 1);
    EXPECT_FALSE(fresh.voyageId);
    EXPECT_FALSE(fresh.createdTempReportDate);
    // Only its presence is checked, since the value depends on the day the test runs.
    EXPECT_TRUE(fresh.modifiedTempReportDate) << "stored as today";
    const TempDataModel& kept = after[2];
    EXPECT_EQ(kept.userName, "") << "a full-width sheet's empty name is kept";
    EXPECT_EQ(kept.userEmail, "");
    EXPECT_EQ(kept.modifiedTempReportDate, "04-03-2024");

    // Without a sender the names stay absent.
    exportExcelFileAndStoreIntoDatabase({ imported("CAIU3", "2024-03-05", "9:5") }, std::nullopt).waitForFinished();
    // The CAIU3 row was stored last, so it is at the back of the list.
    EXPECT_FALSE(all().back().userName);
}

TEST_F(ReadingsExchangeStoreTest, addStoresPresentRowsBesideTheirTwinsWithTheNameButNotTheEmail)
{
    SqlHelperVoyage::createTempReport(stored("MSCU1", "2024-03-05", "9:5")).waitForFinished();
    // The first pass stores nothing and only lists the reading as present; that list is then
    // passed on unchanged to be added.
    const std::vector<TempDataModel> present
        = exportExcelFileAndStoreIntoDatabase({ imported("MSCU1", "2024-03-05", "9:5") }, sender()).result();
    ASSERT_EQ(present.size(), 1u);
    addSameReportReadings(std::make_shared<const std::vector<TempDataModel>>(present), sender()).waitForFinished();

    const std::vector<TempDataModel> twins
        = SqlHelperVoyage::getTempReportDataDateTimeAndContainerVise("MSCU1", "2024-03-05", "9:5").result();
    // ASSERT guards the index below. The original comes first and the added twin second, so
    // twins[1] is the new row.
    ASSERT_EQ(twins.size(), 2u);
    EXPECT_EQ(twins[1].userName, "Second Officer");
    EXPECT_FALSE(twins[1].userEmail);
    // The original has 0 here, so a 1 shows that the added row was completed like a newly imported
    // one.
    EXPECT_EQ(twins[1].haveInputAlerts, 1);

    // A second import of the same row finds it again.
    EXPECT_EQ(
        exportExcelFileAndStoreIntoDatabase({ imported("MSCU1", "2024-03-05", "9:5") }, sender()).result().size(), 1u);
}

TEST_F(ReadingsExchangeStoreTest, aFailingInsertLeavesTheStoreUnchanged)
{
    SqlHelperVoyage::createTempReport(stored("MSCU1", "2024-03-05", "9:5")).waitForFinished();
    // The trigger stays in place for the rest of the test, so it makes both the import and the
    // later add fail.
    SqlHelperVoyage::run([](SQLite::Database& database) {
        database.exec("CREATE TRIGGER refuse BEFORE INSERT ON report WHEN NEW.containerNo = 'FAIL' "
                      "BEGIN SELECT RAISE(ABORT, 'disk refused the row'); END");
    }).waitForFinished();
    const std::string before = dump(all());

    const std::vector<TempDataModel> rows { imported("TGHU2", "2024-03-05", "9:5"),
        imported("FAIL", "2024-03-05", "9:5") };
    // Starting the job stands outside the try block because the error is expected from the future,
    // at the moment it is waited on.
    QFuture<std::vector<TempDataModel>> storing = exportExcelFileAndStoreIntoDatabase(rows, sender());
    try {
        storing.waitForFinished();
        storing.result();
        ADD_FAILURE() << "the failing insert was not reported";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("disk refused the row"), std::string::npos) << e.what();
    }
    EXPECT_EQ(dump(all()), before) << "the row before the failure is not kept";

    // The same rows now go through the add path, again with the acceptable one first; the old dump
    // must still match, so this call is also undone as a whole.
    QFuture<void> adding = addSameReportReadings(std::make_shared<const std::vector<TempDataModel>>(rows), sender());
    EXPECT_THROW(adding.waitForFinished(), std::exception);
    EXPECT_EQ(dump(all()), before);
}

// The whole import as the screen's worker runs it.
TEST_F(ReadingsExchangeStoreTest, storesTheNewRowsListsThePresentOnesAndGroupsWhatIsStored)
{
    SqlHelperVoyage::createTempReport(stored("MSCU1", "2024-03-05", "9:5")).waitForFinished();
    SqlHelperVoyage::createTempReport(stored("TGHU2", "2024-03-05", "9:5")).waitForFinished();
    LoginUserDetail from = sender();
    from.userId = "u-2";

    // One row has a newer date and one repeats a stored reading, so two stored rows become three
    // and one is listed as present.
    const std::shared_ptr<WorkbookImport> imported = importWorkbook(
        workbookOf({ stored("MSCU1", "2024-03-06", "9:5"), stored("MSCU1", "2024-03-05", "9:5") }, from));

    // Stops the test before a null result is dereferenced; the sender check below does the same
    // for the optional.
    ASSERT_NE(imported, nullptr);
    EXPECT_FALSE(imported->noRows);
    ASSERT_TRUE(imported->sender.has_value());
    EXPECT_EQ(imported->sender->name, "Second Officer");
    EXPECT_EQ(containersOf(imported->present), std::vector<std::string> { "MSCU1 2024-03-05" });
    EXPECT_EQ(all().size(), 3u) << "only the new row is stored";
    // By container in first appearance, newest report first: the list the readings table shows.
    EXPECT_EQ(containersOf(imported->history),
        (std::vector<std::string> { "MSCU1 2024-03-06", "MSCU1 2024-03-05", "TGHU2 2024-03-05" }));
}

TEST_F(ReadingsExchangeStoreTest, aWorkbookWithoutReadingsStoresNothing)
{
    // Having nothing to import is reported through noRows and not by an exception, and the history
    // stays empty as well.
    const std::shared_ptr<WorkbookImport> imported = importWorkbook(workbookOf({}, std::nullopt));
    EXPECT_TRUE(imported->noRows);
    EXPECT_TRUE(imported->history.empty());
    EXPECT_TRUE(all().empty());
}

TEST_F(ReadingsExchangeStoreTest, failuresThrowTheirTextAndStoreNothing)
{
    SqlHelperVoyage::createTempReport(stored("MSCU1", "2024-03-05", "9:5")).waitForFinished();
    // Bytes that are no workbook are rejected with their own exception type.
    EXPECT_THROW(importWorkbook("plain text"), InvalidExchangeFile);

    SqlHelperVoyage::run([](SQLite::Database& database) {
        database.exec("CREATE TRIGGER refuse BEFORE INSERT ON report WHEN NEW.containerNo = 'FAIL' "
                      "BEGIN SELECT RAISE(ABORT, 'disk refused the row'); END");
    }).waitForFinished();
    // TGHU2 precedes the refused row, so the single reading counted at the end proves that its
    // insert was undone.
    try {
        importWorkbook(
            workbookOf({ stored("TGHU2", "2024-03-05", "9:5"), stored("FAIL", "2024-03-05", "9:5") }, std::nullopt));
        ADD_FAILURE() << "the failing insert was not reported";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("disk refused the row"), std::string::npos) << e.what();
    }
    EXPECT_EQ(all().size(), 1u) << "the row before the failure is not kept";
}

TEST_F(ReadingsExchangeStoreTest, onTheStoresOwnThreadItRefusesInsteadOfWaitingOnItself)
{
    // The bytes are captured by copy and prepared outside the job, leaving the import as its only
    // work.
    const std::string bytes = workbookOf({ stored("TGHU2", "2024-03-05", "9:5") }, std::nullopt);
    QFuture<void> job = SqlHelperVoyage::run([bytes](SQLite::Database&) { importWorkbook(bytes); });
    // The import needs the store's thread, which is busy running this very job; it has to throw
    // instead of waiting forever, and the error comes out here.
    EXPECT_THROW(job.waitForFinished(), std::logic_error);
    EXPECT_TRUE(all().empty());
}

} // namespace
} // namespace readings_exchange
