/*
 * Runs the home screen's main data source against a real database in a temporary folder and checks
 * which rows its queries and its deletion touch. SetUp registers the folder before the first
 * database job and fills the tables; TearDown closes the database before the folder goes.
 */
#include "common/store/sql_helper_voyage.h"
#include "common/store/store_rows.h"
#include "models/maersk_reefer_malfunction_report_model.h"
#include "models/repair_report_data.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "support/temp_folder.h"
#include "ui/plan/container_layout_data_source.h"

#include <gtest/gtest.h>

namespace {

class ContainerLayoutDataSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceLocator::put(std::make_shared<FixedStandardFolders>(folder.path().toStdString()));
        SqlHelperVoyage::run([](SQLite::Database& db) {
            // Three readings share one date and time, two of them for the same container, so a
            // query that merged doubles would return too few.
            for (const char* number : { "KEEP1", "GONE1", "GONE1" })
                executeStatement(db, "INSERT INTO report (containerNo, reportDate, reportTime) VALUES (?, ?, ?)",
                    { number, "2024-05-01", "9:30" });
            // Differs from the others only in its date.
            executeStatement(db, "INSERT INTO report (containerNo, reportDate, reportTime) VALUES (?, ?, ?)",
                { "OTHER", "2024-05-02", "9:30" });
            executeStatement(
                db, "INSERT INTO baplie_container_data (containerNumber, baroti) VALUES (?, ?)", { "BAD", "010242" });
            executeStatement(db, "INSERT INTO voyage (voyageNo) VALUES (?)", { "V1" });
            executeStatement(db, "INSERT INTO maersk_reefer_repair_report (unitNumber) VALUES (?)", { "M 1" });
        }).waitForFinished();
    }
    void TearDown() override
    {
        SqlHelperVoyage::closeDatabase().waitForFinished();
        ServiceLocator::remove<StandardFolders>();
    }

    // Blocks the calling thread without running its event loop, so it suits only futures that
    // finish on another thread.
    template <class T> static T await(QFuture<T> future)
    {
        future.waitForFinished();
        return future.result();
    }

    TempFolder folder;
    // Declared after the folder, so it is released first.
    std::shared_ptr<ContainerLayoutDataSource> store = ContainerLayoutDataSource::mainStore();
};

} // namespace

TEST_F(ContainerLayoutDataSourceTest, readsAndDeletesTheRowsThePlanNeeds)
{
    EXPECT_EQ(await(store->getAllTempData()).size(), 4u);
    const auto openReport = await(store->getTempReportDataDateTimeVise("2024-05-01", "9:30"));
    EXPECT_EQ(openReport.size(), 3u);

    // The table has one row, with id 1. The result counts rows removed, not ids asked for, so
    // asking for 1 and 2 gives 1, and asking again gives 0.
    EXPECT_EQ(await(store->deleteBaplieContainersIdVise({ 1, 2 })), 1);
    EXPECT_EQ(await(store->deleteBaplieContainersIdVise({ 1 })), 0);

    const auto voyages = await(store->getVoyageDataFromVoyageNo("V1"));
    ASSERT_EQ(voyages.size(), 1u);
    EXPECT_EQ(voyages[0].voyageNo, "V1");
    EXPECT_TRUE(await(store->getVoyageDataFromVoyageNo("V2")).empty());

    const auto maersk = await(store->getAllMaerskReeferRepairReportData());
    ASSERT_EQ(maersk.size(), 1u);
    EXPECT_EQ(maersk[0].unitNumber, "M 1");
    // The seeded repair row sits in the other report table and must not turn up here.
    EXPECT_TRUE(await(store->getAllRepairReportData()).empty());
}
