/*
 * Exercises the home screen state's calculation from stowage rows to bay groups, placed cells,
 * port summary, counts and the lists of invalid rows, along with its start checks, deletions and a
 * few preference reads. Rows are put in through the test seam, a run is started, and the results
 * are read from the state's groups once the overlay is off. The calculation works in the
 * background, so tests run the event loop until it has ended. Some destroy the state or start a
 * second run before the first is over.
 */
#include "container_layout_fake_store.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"
#include "platform/settings/keys/import_keys.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform_base/service_locator.h"

#include "kit/dialogs/toast.h"
#include "logic/plan/plan_row_checks.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/preferences_store.h"
#include "support/held_pool.h"
#include "support/home_state_test_seam.h"
#include "support/queued_events.h"
#include "ui/plan/container_layout_screen_state.h"

#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// A position is bay, row and tier with two digits each: "010282" is bay 01, row 02, tier 82. In
// these tests an isTemp of "0" or "2" makes a reefer, and a filled imo marks dangerous goods.
DataInfo stowage(int64_t id, const std::string& number, const std::string& baroti, const std::string& weight = "10",
    const std::string& port = "NLRTM", const std::string& isTemp = "", const std::string& imo = "")
{
    DataInfo row;
    row.id = id;
    row.containerNumber = number;
    row.baroti = baroti;
    row.cargoWeightMt = weight;
    row.portOfDestination = port;
    row.isTemp = isTemp;
    row.imo = imo;
    return row;
}

// `count` containers, each in a cell of its own, in 20-foot bays 01, 05, 09, ... (rows 00-09, tiers 82-98).
std::vector<DataInfo> distinctCells(int count)
{
    std::vector<DataInfo> rows;
    for (int i = 0; i < count; ++i) {
        // A bay takes 90 containers, ten rows by nine tiers, before the next one starts: index 400
        // falls in bay 1 + 4 * 4 = 17.
        const int bay = 1 + 4 * (i / 90);
        // The bay is cut to two digits, so cells stay distinct up to 2250 containers; index 2250
        // would give bay 101, written as 01 again.
        char baroti[16];
        std::snprintf(baroti, sizeof baroti, "%02d%02d%02d", bay % 100, i % 10, 82 + 2 * ((i / 10) % 9));
        char number[16];
        std::snprintf(number, sizeof number, "ABCU%07d", i);
        // Ids start at 1, one above the index.
        rows.push_back(stowage(i + 1, number, baroti));
    }
    return rows;
}

class ContainerLayoutScreenStateTest : public ::testing::Test {
protected:
    void SetUp() override { ServiceLocator::put(std::make_shared<JsonFileStore>()); }
    void TearDown() override { ServiceLocator::remove<PreferencesStore>(); }

    std::unique_ptr<ContainerLayoutScreenState> makeState(bool skipStartChecks = false)
    {
        auto state = std::make_unique<ContainerLayoutScreenState>(skipStartChecks, false, store);
        // Counts requests for the invalid data dialog. The lambda uses the fixture, which outlives
        // the states the tests make.
        QObject::connect(state.get(), &ContainerLayoutScreenState::invalidDataRequested, [this] { ++dialogs; });
        return state;
    }

    // Runs the pipeline and waits until it has ended, the start checks included.
    void recalculate(ContainerLayoutScreenState& state, bool clean)
    {
        // The wait below ends when the overlay goes off, so it has to be on first; otherwise a
        // second run on the same state could seem finished at once.
        state.showLoader();
        state.bayCalculationLogic(clean);
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state.screenFlags().loaderVisible; }, 5000));
        ASSERT_TRUE(waitUntilIdle()) << "the start checks' steps still run";
    }

    std::shared_ptr<ContainerLayoutFakeStore> store = std::make_shared<ContainerLayoutFakeStore>();
    // Shared by all states of one test, so a test that loops over cases sets it back itself.
    int dialogs = 0;
};

} // namespace

TEST_F(ContainerLayoutScreenStateTest, startsWithTheOverlayOnAndNoPlan)
{
    auto state = makeState();
    EXPECT_TRUE(state->screenFlags().loaderVisible);
    EXPECT_FALSE(state->plan().bayGroups);
    EXPECT_FALSE(state->plan().singleBayView);
    EXPECT_EQ(state->plan().cellHeight, 40);
    EXPECT_EQ(state->plan().cellWidth, 40);
    EXPECT_NE(state->bayScrollController, nullptr);
    EXPECT_NE(state->patrolDatabase, nullptr);
    // Switching the overlay must not send the group's change signal, as the count of 0 at the end
    // shows.
    QSignalSpy redraws(&state->screenFlagsGroup(), &HomeScreenFlags::changed);
    state->closeLoader();
    EXPECT_FALSE(state->screenFlags().loaderVisible);
    state->showLoader();
    EXPECT_TRUE(state->screenFlags().loaderVisible);
    EXPECT_EQ(redraws.count(), 0);
}

TEST_F(ContainerLayoutScreenStateTest, computesTheWorkedExampleWithCountsAndTotals)
{
    auto state = makeState();
    // Starts with both flags set, so the false longLoad checked below is the run's doing.
    HomeStateTestSeam::screenFlags(*state).switchLoader(true, true);
    // An even bay holds 40-foot containers. A1, C3 and D4 are the three 20-foot ones and B2 is the
    // 40-foot one; bays 01 to 03 share one group and bay 05 starts another.
    HomeStateTestSeam::plan(*state).takeRows({ stowage(1, "A1", "010282", "24.6", "NLRTM", "0"),
        stowage(2, "B2", "020182", "30.2", "DEHAM", "2"), stowage(3, "C3", "030004", "12.4", "NLRTM", "", "IMO"),
        stowage(4, "D4", "050284", "8", "GBFXT", "0", "IMO") });
    recalculate(*state, false);

    ASSERT_TRUE(state->plan().bayGroups);
    EXPECT_EQ(state->plan().bayGroups->size(), 2u);
    EXPECT_EQ(state->plan().gridWidth, 7 * 40);
    EXPECT_EQ(state->plan().placedCells->size(), 4u);
    EXPECT_EQ(state->plan().singleBayView, false);
    EXPECT_FALSE(state->screenFlags().longLoad);
    ASSERT_TRUE(state->plan().portSummary);
    EXPECT_EQ(state->plan().portSummary->size(), 3u);
    EXPECT_EQ(state->plan().total20Count, 3);
    EXPECT_EQ(state->plan().total40Count, 1);
    // 24.6 + 30.2 + 12.4 + 8.
    EXPECT_DOUBLE_EQ(state->plan().totalWeight, 75.2);
    // The 40-foot reefer fills two cells and counts once; a reefer with dangerous goods counts in neither.
    EXPECT_EQ(state->plan().reeferNumberList, (std::vector<std::string> { "A1", "B2" }));
    EXPECT_EQ(state->plan().reeferCount, 2);
    EXPECT_EQ(state->plan().imdgNumberList, (std::vector<std::string> { "C3" }));
    EXPECT_EQ(state->plan().imdgCount, 1);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ((*state->plan().bayGroups)[0].cells[1][0].container->containerNumber, "A1");
}

TEST_F(ContainerLayoutScreenStateTest, choosesTheViewByPlacedCellsAndTheGroupBySearchHit)
{
    struct Case {
        int containers;
        std::vector<std::string> hits;
        bool single;
        int selectedKey;
    };
    // Up to 500 placed cells all bays are shown, and from 501 a single group. Without a hit that
    // is the first group. Bay 17 selects group 17, and bay 10 selects group 9, which wins over the
    // later hit in bay 01. Bay 08 lies between the groups of 05 and 09, so the choice falls back
    // to the first.
    const std::vector<Case> cases { { 500, {}, false, 0 }, { 501, {}, true, 1 },
        { 501, { "ABCU0000400 - 170282" }, true, 17 }, { 501, { "X - 100282", "Y - 010282" }, true, 9 },
        { 501, { "X - 080282" }, true, 1 } };
    for (const Case& test : cases) {
        // A new state for each case, so no selection carries over from the one before.
        auto state = makeState(true);
        HomeStateTestSeam::plan(*state).takeRows(distinctCells(test.containers));
        HomeStateTestSeam::marks(*state).takeSearchHits(test.hits);
        recalculate(*state, false);
        ASSERT_TRUE(state->plan().placedCells);
        EXPECT_EQ(state->plan().placedCells->size(), static_cast<size_t>(test.containers));
        EXPECT_EQ(state->plan().singleBayView, test.single) << test.containers;
        if (test.single) {
            ASSERT_NE(state->plan().selectedBayGroup, nullptr);
            EXPECT_EQ(state->plan().selectedBayGroup->bayKey, test.selectedKey)
                << (test.hits.empty() ? "" : test.hits[0]);
        }
    }
}

TEST_F(ContainerLayoutScreenStateTest, listsInvalidRowsAndOkDeletesOnlyThoseWithABadPosition)
{
    auto state = makeState();
    // The assignment gives the store and the plan the same rows, so a deletion can be followed in
    // both. Row 2 has a bad position, row 3 a bad number, row 4 both, and row 5 an empty position.
    HomeStateTestSeam::plan(*state).takeRows(
        store->stowageRows = { stowage(1, "GOOD1", "010282"), stowage(2, "BADPOS", "010242"),
            stowage(3, "XXXX010282", "010282"), stowage(4, "XXXXBAD", "0102"), stowage(5, "EMPTYPOS", "") });
    recalculate(*state, false);

    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(state->plan().invalidPositionList.size(), 3u);
    EXPECT_EQ(state->plan().invalidPositionList[0].containerNumber, "BADPOS");
    EXPECT_EQ(state->plan().invalidPositionList[1].containerNumber, "XXXXBAD");
    // A stowage group whose position segment was empty is listed, not dropped.
    EXPECT_EQ(state->plan().invalidPositionList[2].containerNumber, "EMPTYPOS");
    // Row 4 is in this list as well as in the one for positions.
    ASSERT_EQ(state->plan().invalidNumberList.size(), 2u);
    EXPECT_EQ(state->plan().invalidNumberList[0].containerNumber, "XXXX010282");

    auto confirmed = state->confirmInvalidData();
    // Runs the event loop while waiting, so steps that return to this thread can finish.
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirmed.isFinished(); }, 2000));
    EXPECT_TRUE(confirmed.result());
    // Row 3 stays: its number is invalid but its position is good.
    EXPECT_EQ(store->deletedStowageIds, (std::vector<int64_t> { 2, 4, 5 }));
    // The rows gone from the store leave every list read from the plan's rows, the one listed twice too.
    std::vector<std::string> listed;
    for (const DataInfo& row : state->plan().containerList)
        listed.push_back(row.containerNumber.value_or(""));
    EXPECT_EQ(listed, (std::vector<std::string> { "GOOD1", "XXXX010282" }));
    EXPECT_TRUE(state->plan().invalidPositionList.empty());
    ASSERT_EQ(state->plan().invalidNumberList.size(), 1u);
    EXPECT_EQ(state->plan().invalidNumberList[0].containerNumber, "XXXX010282");
}

TEST_F(ContainerLayoutScreenStateTest, aFailedDeletionReportsFailureAndKeepsEveryRow)
{
    auto state = makeState();
    HomeStateTestSeam::plan(*state).takeRows(
        store->stowageRows = { stowage(1, "A", "010242"), stowage(2, "B", "010243"), stowage(3, "C", "010244") });
    // All three rows have a bad position, and refusing the middle one must save the other two as
    // well.
    store->failDeletingId = 2;
    // Fills the invalid lists directly, without running a calculation.
    HomeStateTestSeam::plan(*state).takeRowChecks(PlanRowChecks::of(state->plan().containerList));
    auto confirmed = state->confirmInvalidData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirmed.isFinished(); }, 2000));
    // The store's error arrives as a plain false, not as an exception from the future.
    EXPECT_FALSE(confirmed.result());
    EXPECT_TRUE(store->deletedStowageIds.empty());
    EXPECT_EQ(state->plan().containerList.size(), 3u);
    ASSERT_EQ(state->plan().invalidPositionList.size(), 3u);
    EXPECT_EQ(state->plan().invalidPositionList[0].containerNumber, "A");
}

TEST_F(ContainerLayoutScreenStateTest, theStowageFileNameFollowsItsPreferenceAlsoWhenItIsGone)
{
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::string held;
    };
    const Case cases[] = { { "absent", std::nullopt, "" }, { "empty", "", "" }, { "set", "next.edi", "next.edi" } };
    PreferencesStore& preferences = PreferencesStore::instance();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto state = makeState();
        // Starts with an older name, so the absent and empty cases show that it is cleared, not
        // just left unset.
        HomeStateTestSeam::session(*state).takeEdiFileName("Example_baplie.edi");
        if (test.stored)
            preferences.setString(PreferenceKeys::ediFileName, *test.stored);
        else
            preferences.remove(PreferenceKeys::ediFileName);
        state->getFileName();
        EXPECT_EQ(state->session().ediFileName, test.held);
    }
}

TEST_F(ContainerLayoutScreenStateTest, afterAnImportTheMarksAreReadAgainAndTheDialogOpensUnlessChecksAreSkipped)
{
    store->readings = { reading("KEEP1", std::nullopt, 0), reading("GONE1", std::nullopt, 0) };
    struct Case {
        bool clean;
        bool skipStartChecks;
        int dialogs;
        size_t inputAlerts; // the import emptied them: only a new read brings them back
    };
    // The first flag decides whether the marks are read again, the second whether the dialog may
    // open. The last case shows that skipping the checks does not stop the new read.
    const Case cases[] { { true, false, 1, 2 }, { false, false, 1, 0 }, { true, true, 0, 2 } };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.clean << test.skipStartChecks);
        // The counter belongs to the fixture and would otherwise add up over the cases.
        dialogs = 0;
        auto state = makeState(test.skipStartChecks);
        // KEEP1 is a valid row; the number XXXX1 is invalid and is what calls for the dialog.
        HomeStateTestSeam::plan(*state).takeRows({ stowage(1, "KEEP1", "010282"), stowage(2, "XXXX1", "010082") });
        recalculate(*state, test.clean);
        EXPECT_EQ(dialogs, test.dialogs);
        EXPECT_EQ(state->marks().inputAlertList.size(), test.inputAlerts);
    }
}

TEST_F(ContainerLayoutScreenStateTest, aStateGoneBeforeItsComputationEndsAppliesNothing)
{
    store->readings = { reading("GONE1"), reading("GONE2") };
    // Gone while the plan and its rows' checks are computed off the UI thread: the start checks never
    // begin.
    {
        // Keeps the shared pool's threads occupied until the end of this block, so the calculation
        // cannot end before the state is destroyed.
        HeldSharedPool pool;
        ASSERT_TRUE(pool.holding());
        auto state = makeState();
        HomeStateTestSeam::plan(*state).takeRows(distinctCells(2000));
        state->bayCalculationLogic(true);
        state.reset();
    }
    ASSERT_TRUE(waitUntilIdle());
    // The run was started with true, which otherwise reads the readings again, so a count of 0
    // shows that the steps after the calculation never began.
    EXPECT_EQ(store->readingReads, 0);
    EXPECT_EQ(dialogs, 0);
}

TEST_F(ContainerLayoutScreenStateTest, aFailedReadOfTheKeptReadingsIsShownAndTheRunStillEnds)
{
    QWidget host;
    host.resize(400, 300);
    Toast::setHost(&host);
    // Clears any earlier message, so the text found below comes from this run.
    Toast::show(QString());
    store->readings = { reading("KEEP1") };
    store->failReadingRead = true;
    auto state = makeState();
    HomeStateTestSeam::plan(*state).takeRows({ stowage(1, "KEEP1", "010282") });
    recalculate(*state, true);
    // The message may come after the run has ended, so it gets a wait of its own.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Toast::currentMessage() == "The readings could not be read: database or disk is full"; }, 1000))
        << Toast::currentMessage().toStdString();
    // The failed read concerns only the readings; the plan itself is complete.
    EXPECT_EQ(state->plan().total20Count, 1);
    EXPECT_FALSE(state->screenFlags().loaderVisible);
    // The host is a local widget, so the toast has to let go of it before it is destroyed.
    Toast::setHost(nullptr);
}

TEST_F(ContainerLayoutScreenStateTest, anEmptyPlanClearsTheEarlierPlan)
{
    auto state = makeState(true);
    HomeStateTestSeam::plan(*state).takeRows(
        { stowage(1, "A", "010282", "10", "NLRTM", "0"), stowage(2, "B", "050282", "5", "DEHAM", "", "IMO") });
    recalculate(*state, false);
    ASSERT_TRUE(state->plan().bayGroups);
    // The selection points into the bay groups, so it must be dropped together with them.
    state->selectCell(&(*state->plan().bayGroups)[0].cells[0][0]);

    // Two ways to have nothing to place: no rows at all, and one row whose position is invalid.
    // Both must clear everything the first run left.
    for (const auto& rows : { std::vector<DataInfo> {}, std::vector<DataInfo> { stowage(3, "C", "010242") } }) {
        HomeStateTestSeam::plan(*state).takeRows(rows);
        recalculate(*state, false);
        EXPECT_FALSE(state->plan().bayGroups);
        EXPECT_FALSE(state->plan().placedCells);
        EXPECT_FALSE(state->plan().portSummary);
        EXPECT_EQ(state->plan().selectedCell, nullptr);
        EXPECT_EQ(state->plan().reeferCount, 0);
        EXPECT_EQ(state->plan().imdgCount, 0);
        EXPECT_TRUE(state->plan().reeferNumberList.empty());
        EXPECT_EQ(state->plan().total20Count, 0);
        EXPECT_EQ(state->plan().totalWeight, 0);
    }
}

TEST_F(ContainerLayoutScreenStateTest, aPlanWithNothingDrawnDropsTheEarlierSummary)
{
    auto state = makeState(true);
    HomeStateTestSeam::plan(*state).takeRows({ stowage(1, "A", "010282") });
    recalculate(*state, false);
    ASSERT_TRUE(state->plan().portSummary);
    // Bay 04 gets a bay group but no placed cell, unlike a row with an invalid position, which
    // leaves no group at all. The placed cells are therefore present but empty, while the summary
    // is absent.
    HomeStateTestSeam::plan(*state).takeRows({ stowage(2, "B", "040282") });
    recalculate(*state, false);
    ASSERT_TRUE(state->plan().bayGroups);
    EXPECT_EQ(state->plan().bayGroups->size(), 1u);
    EXPECT_TRUE(state->plan().placedCells && state->plan().placedCells->empty());
    EXPECT_FALSE(state->plan().portSummary);
    EXPECT_EQ(state->plan().total20Count, 0);
}

TEST_F(ContainerLayoutScreenStateTest, appliesOnlyTheNewestOfOverlappingRecalculations)
{
    auto state = makeState(true);
    std::vector<size_t> seenPlacedCounts;
    // Notes the number of placed cells at each change of the plan, so a result applied only for a
    // moment is seen too.
    QObject::connect(&state->planGroup(), &HomePlan::changed, [&] {
        if (state->plan().placedCells)
            seenPlacedCounts.push_back(state->plan().placedCells->size());
    });
    HomeStateTestSeam::plan(*state).takeRows(distinctCells(2000));
    state->bayCalculationLogic(true);
    HomeStateTestSeam::plan(*state).takeRows(distinctCells(3));
    // The first computation may have ended, and been applied, before the second one began (a job done
    // before its continuation is attached continues at once): from here on only the second one counts.
    seenPlacedCounts.clear();
    state->bayCalculationLogic(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->screenFlags().loaderVisible; }, 5000));
    // The older computation's answer comes back too, and must not be applied.
    ASSERT_TRUE(waitUntilIdle());
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(seenPlacedCounts.empty());
    for (size_t count : seenPlacedCounts)
        EXPECT_EQ(count, 3u);
    // Three cells give the view of all bays, where the dropped run's 2000 would have chosen a
    // single one.
    EXPECT_EQ(state->plan().singleBayView, false);
}

TEST_F(ContainerLayoutScreenStateTest, moreThanFifteenPortsStillEndTheRun)
{
    auto state = makeState();
    std::vector<DataInfo> rows;
    // Twenty containers side by side in bay 01, tier 82, each with a port of its own.
    for (int i = 0; i < 20; ++i) {
        // Room for any int, so no build warns of a cut.
        char baroti[16];
        std::snprintf(baroti, sizeof baroti, "01%02d82", i);
        char number[16];
        std::snprintf(number, sizeof number, "N%d", i);
        char port[16];
        std::snprintf(port, sizeof port, "P%d", i);
        rows.push_back(stowage(i + 1, number, baroti, "1", port));
    }
    // Invalid in number and position, so it opens the dialog once and is left out of the total of
    // 20.
    rows.push_back(stowage(99, "XXXX99", "010242"));
    HomeStateTestSeam::plan(*state).takeRows(rows);
    recalculate(*state, false);
    ASSERT_TRUE(state->plan().portSummary);
    EXPECT_EQ(state->plan().portSummary->size(), 20u);
    EXPECT_EQ(state->plan().total20Count, 20);
    EXPECT_EQ(dialogs, 1);
}

TEST_F(ContainerLayoutScreenStateTest, readsSaveReportAsFalseWhenAbsent)
{
    auto state = makeState();
    state->getSaveReportValue();
    EXPECT_EQ(state->report().reportSaved, false);
    PreferencesStore::instance().setBool(PreferenceKeys::saveReport, true);
    // The stored value is picked up by this call, not when the preference is set.
    state->getSaveReportValue();
    EXPECT_EQ(state->report().reportSaved, true);
}
