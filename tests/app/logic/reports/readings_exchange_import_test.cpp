/*
 * Writes readings into a workbook in memory, hands its bytes to importWorkbook and compares the
 * returned lists with what the store then holds. Store calls return futures, so the setup waits
 * for each insert before importing, and reads wait through result(). The failure cases check that
 * an error reaches the caller with its text and that no row of the failed import remains. A last
 * case runs the import inside a store job, where it must refuse.
 */
#include "common/store/sql_helper_voyage.h"
#include "logic/reports/readings_exchange_import.h"
#include "logic/reports/readings_exchange_workbook.h"
#include "support/store_fixture.h"

#include <gtest/gtest.h>

namespace readings_exchange {
namespace {

class ReadingsExchangeImportTest : public StoreFixture {
protected:
    static TempDataModel reading(const char* container, const char* date, const char* time)
    {
        TempDataModel r;
        r.containerNo = container;
        r.reportDate = date;
        r.reportTime = time;
        r.DAT = "-18.1";
        r.createdTempReportDate = "05-03-2024 09:05:00";
        r.haveInputAlerts = 1;
        r.haveDefrostMode = 1;
        r.userName = "First Officer";
        return r;
    }
    // writeWorkbook needs a variable for its last argument, though the value is not used here. The
    // string is built from a range because xlsx bytes contain zeros, which would cut off a C
    // string.
    static std::string workbookOf(const std::vector<TempDataModel>& rows, const std::optional<LoginUserDetail>& sender)
    {
        int switches = 0;
        const std::vector<char> bytes = writeWorkbook(rows, sender, {}, switches);
        return std::string(bytes.begin(), bytes.end());
    }
    static std::vector<TempDataModel> all() { return SqlHelperVoyage::getAllTempData().result(); }
    // Keeps the order of the rows, so one comparison checks both which readings are listed and how
    // they are sorted.
    static std::vector<std::string> containersOf(const std::vector<TempDataModel>& rows)
    {
        std::vector<std::string> numbers;
        for (const TempDataModel& row : rows)
            numbers.push_back(row.containerNo.value_or("") + " " + row.reportDate.value_or(""));
        return numbers;
    }
};

TEST_F(ReadingsExchangeImportTest, storesTheNewRowsListsThePresentOnesAndGroupsWhatIsStored)
{
    SqlHelperVoyage::createTempReport(reading("MSCU1", "2024-03-05", "9:5")).waitForFinished();
    SqlHelperVoyage::createTempReport(reading("TGHU2", "2024-03-05", "9:5")).waitForFinished();
    LoginUserDetail sender;
    sender.userId = "u-2";
    sender.name = "Second Officer";
    sender.email = "second@ship.example";

    // The same container appears with a stored date and a newer one: only the newer is new, so the
    // store grows from two rows to three.
    const std::shared_ptr<WorkbookImport> imported = importWorkbook(
        workbookOf({ reading("MSCU1", "2024-03-06", "9:5"), reading("MSCU1", "2024-03-05", "9:5") }, sender));

    // ASSERT ends the test here, as the lines below dereference the result.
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

TEST_F(ReadingsExchangeImportTest, aWorkbookWithoutReadingsStoresNothing)
{
    // A workbook without rows is still a valid file: the import returns a result with noRows set
    // instead of throwing.
    const std::shared_ptr<WorkbookImport> imported = importWorkbook(workbookOf({}, std::nullopt));
    EXPECT_TRUE(imported->noRows);
    EXPECT_TRUE(imported->history.empty());
    EXPECT_TRUE(all().empty());
}

TEST_F(ReadingsExchangeImportTest, failuresThrowTheirTextAndStoreNothing)
{
    SqlHelperVoyage::createTempReport(reading("MSCU1", "2024-03-05", "9:5")).waitForFinished();
    EXPECT_THROW(importWorkbook("plain text"), InvalidExchangeFile);

    // The trigger makes SQLite itself reject one container, which produces a genuine insert error
    // with a known text.
    SqlHelperVoyage::run([](SQLite::Database& database) {
        database.exec("CREATE TRIGGER refuse BEFORE INSERT ON report WHEN NEW.containerNo = 'FAIL' "
                      "BEGIN SELECT RAISE(ABORT, 'disk refused the row'); END");
    }).waitForFinished();
    // The acceptable row comes first, so it would remain if the rows were stored independently. A
    // try block is used because the message has to be examined as well as the throw.
    try {
        importWorkbook(
            workbookOf({ reading("TGHU2", "2024-03-05", "9:5"), reading("FAIL", "2024-03-05", "9:5") }, std::nullopt));
        ADD_FAILURE() << "the failing insert was not reported";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("disk refused the row"), std::string::npos) << e.what();
    }
    EXPECT_EQ(all().size(), 1u) << "the row before the failure is not kept";
}

TEST_F(ReadingsExchangeImportTest, onTheStoresOwnThreadItRefusesInsteadOfWaitingOnItself)
{
    // The workbook is built beforehand, so the job does nothing but import.
    const std::string bytes = workbookOf({ reading("TGHU2", "2024-03-05", "9:5") }, std::nullopt);
    QFuture<void> job = SqlHelperVoyage::run([bytes](SQLite::Database&) { importWorkbook(bytes); });
    // A job waiting for another job on the same thread would never end, so the import throws at
    // once; the future carries the exception to this wait.
    EXPECT_THROW(job.waitForFinished(), std::logic_error);
    EXPECT_TRUE(all().empty());
}

} // namespace
} // namespace readings_exchange
