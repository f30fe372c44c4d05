/*
 * Checks the lists of container numbers from which the home screen marks cells: faults, input
 * alerts, open report, search hits and highlights, and also the voyage lookup. A test fills the
 * in-memory store or the preferences, asks the state to read, waits until idle, and compares the
 * lists. Several tests first put an old entry in place through the test seam, to show that a new
 * read replaces the lists and does not add to them.
 */
#include "container_layout_fake_store.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"
#include "platform/settings/keys/bay_view_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "platform_base/service_locator.h"

#include "platform/settings/json_file_store.h"
#include "platform/settings/preferences_store.h"
#include "support/home_state_test_seam.h"
#include "support/queued_events.h"
#include "ui/plan/container_layout_screen_state.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

class ContainerLayoutMarksTest : public ::testing::Test {
protected:
    void SetUp() override { ServiceLocator::put(std::make_shared<JsonFileStore>()); }
    void TearDown() override { ServiceLocator::remove<PreferencesStore>(); }

    // Lets every continuation and background job started so far run to its end.
    static void settle() { ASSERT_TRUE(waitUntilIdle()); }

    // Declared before the state, which is built from it.
    std::shared_ptr<ContainerLayoutFakeStore> store = std::make_shared<ContainerLayoutFakeStore>();
    // Built with the fixture, before SetUp registers the preferences, and destroyed after TearDown
    // removes them. Building and destroying a state therefore cannot count on preferences being
    // there.
    ContainerLayoutScreenState state { false, false, store };
};

} // namespace

TEST_F(ContainerLayoutMarksTest, buildsFaultAndAlertMarksWithSpacesRemovedAndNoDoubles)
{
    // The error code " " makes a fault and "" does not. ALRT0000001 comes twice but may be listed
    // once, and NOAL0000001 carries 1, which is no alert.
    store->readings = { reading("MSCU 123456 7", " "), reading("EMPT0000001", ""), reading("ALRT0000001", {}, 0),
        reading("ALRT0000001", {}, 0), reading("NOAL0000001", {}, 1), reading("BOTH0000001", "E01", 0) };
    // The first number equals a faulty reading's once its space is removed, so it must not be
    // listed again.
    for (const char* number : { "BOTH 0000001", "MAER0000001" }) {
        MaerskReeferMalfunctionReportModel report;
        report.unitNumber = number;
        store->maerskRows.push_back(report);
    }
    // The older report is put in first, so the newest-first order checked below must come from
    // sorting.
    for (auto [number, date] : { std::pair { "ZEVA0000001", "2024-01-01" }, { "ZEVA0000002", "2024-03-01" } }) {
        RepairReportData report;
        report.containerNo = number;
        report.selectedDate = date;
        store->repairRows.push_back(report);
    }
    HomeStateTestSeam::marks(state).addFaults({ "STALE" });
    state.getAllTempData();
    settle();

    EXPECT_EQ(state.report().allReadings.size(), 6u);
    // Faults from readings come first, then the repair reports with the newest date leading, then
    // the malfunction reports. STALE is gone.
    EXPECT_EQ(state.marks().faultList,
        (Strings { "MSCU1234567", "BOTH0000001", "ZEVA0000002", "ZEVA0000001", "MAER0000001" }));
    EXPECT_EQ(state.marks().inputAlertList, (Strings { "ALRT0000001", "BOTH0000001" }));
    ASSERT_EQ(state.report().repairReports.size(), 2u);
    EXPECT_EQ(state.report().repairReports[0].selectedDate, "2024-03-01");
    EXPECT_EQ(state.report().maerskReports.size(), 2u);
}

TEST_F(ContainerLayoutMarksTest, theMarksOfTwoHundredThousandReadingsAreBuiltWithinSeconds)
{
    // Each number used to be looked for in the mark lists one by one: minutes, past the wait's deadline.
    // (A tighter limit would be a timing a busy machine cannot keep.)
    constexpr std::size_t count = 200000;
    store->readings = numberedReadings("ALRT", count, "E01", 0);
    state.getAllTempData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.marks().inputAlertList.size() == count; }, 120000));
    EXPECT_EQ(state.marks().faultList.size(), count);
}

TEST_F(ContainerLayoutMarksTest, marksTheOpenReportsReadingsByCreationStamp)
{
    auto stamped = reading("TWIN0000001");
    stamped.reportDate = "2024-05-01";
    stamped.reportTime = "9:30";
    stamped.createdTempReportDate = "01-05-2024 09:31:00";
    // Same container, date and time but without a creation stamp, so this container belongs in
    // both report lists.
    auto unstamped = stamped;
    unstamped.createdTempReportDate.reset();
    auto otherReport = stamped;
    otherReport.containerNo = "OTHR0000001";
    otherReport.reportTime = "14:30";
    store->readings = { stamped, unstamped, otherReport };

    // No report is open yet, so neither list may take an entry.
    state.getAllTempData();
    settle();
    EXPECT_TRUE(state.marks().reportedStampedList.empty());
    EXPECT_TRUE(state.marks().reportedUnstampedList.empty());

    // The header's date and time choose the first two readings; the one from 14:30 stays out.
    HomeStateTestSeam::report(state).takeHeader({ "2024-05-01", "9:30", "20", "18", "01-05-2024 09:00:00" });
    state.getAllTempData();
    settle();
    EXPECT_EQ(state.report().reportReadings.size(), 2u);
    EXPECT_EQ(state.marks().reportedStampedList, (Strings { "TWIN0000001" }));
    EXPECT_EQ(state.marks().reportedUnstampedList, (Strings { "TWIN0000001" }));
}

TEST_F(ContainerLayoutMarksTest, readsSearchHitsAndHighlightsFromThePreferences)
{
    auto& preferences = PreferencesStore::instance();
    HomeStateTestSeam::marks(state).takeSearchHits({ "OLD - 010282" });
    // With no stored list the old hit has to go.
    state.getFilterContainerData();
    EXPECT_TRUE(state.marks().searchHits.empty());

    preferences.setStringList(PreferenceKeys::filterContainerList, { "MSCU 1234567 - 010282" });
    state.getFilterContainerData();
    // A search hit keeps its spaces and its position part, while highlighted numbers, below, lose
    // their spaces.
    EXPECT_EQ(state.marks().searchHits, (Strings { "MSCU 1234567 - 010282" }));

    preferences.setStringList(PreferenceKeys::highlightContainerList, { "MSCU 123 4567", "ABCU0000001" });
    state.getHighlightContainerData();
    EXPECT_EQ(state.marks().highlightList, (Strings { "MSCU1234567", "ABCU0000001" }));
    preferences.setStringList(PreferenceKeys::highlightContainerList, {});
    state.getHighlightContainerData();
    EXPECT_TRUE(state.marks().highlightList.empty());
}

TEST_F(ContainerLayoutMarksTest, readsTheVoyageOfTheStoredNumberOnly)
{
    VoyageModel voyage;
    voyage.id = 7;
    voyage.voyageNo = "V001";
    store->voyageRows = { voyage };
    HomeStateTestSeam::session(state).takeVoyages({ VoyageModel {} });
    // No voyage number is stored, so the voyage already held, which has no id, stays in place.
    state.getVoyageNoFromPref();
    settle();
    EXPECT_EQ(state.session().voyages.size(), 1u);
    EXPECT_FALSE(state.session().voyages[0].id);

    PreferencesStore::instance().setString(PreferenceKeys::voyageNo, "V001");
    state.getVoyageNoFromPref();
    settle();
    ASSERT_EQ(state.session().voyages.size(), 1u);
    EXPECT_EQ(state.session().voyages[0].id, 7);
}

TEST_F(ContainerLayoutMarksTest, aFailedReadingReadKeepsTheScreenUsable)
{
    store->failReadingRead = true;
    // The old alert must disappear even though the read that would replace it fails.
    HomeStateTestSeam::marks(state).addReadingMarks({}, { "OLD" });
    state.getAllTempData();
    settle();
    EXPECT_TRUE(state.marks().inputAlertList.empty());
    EXPECT_TRUE(state.report().allReadings.empty());
}

TEST_F(ContainerLayoutMarksTest, aStateGoneWhileItsMarksAreMadeOffTheWindowsThreadIsLeftAlone)
{
    // So many readings keep the worker busy long enough for the state to be destroyed meanwhile.
    store->readings = numberedReadings("ALRT", 200000, "E01", 0);
    auto gone = std::make_unique<ContainerLayoutScreenState>(false, false, store);
    QFuture<void> marks = gone->getAllTempData();
    gone->getTempDataDateViseForReport();
    // The lists are being made on a worker now; the state goes before they come back.
    runQueuedEvents();
    gone.reset();
    ASSERT_TRUE(waitUntilIdle(120000));
    // Both calls together made two counted reads, and nothing read again after the state was gone.
    EXPECT_EQ(store->readingReads, 2);
    // Another state still gets its marks.
    state.getAllTempData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.marks().inputAlertList.size() == 200000u; }, 120000));
}
