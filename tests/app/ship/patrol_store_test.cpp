/*
 * Checks the patrol store through its own calls on a real SQLite file, and through direct SQL for
 * what those calls cannot show: the schema, query plans, a row holding NULL and a failure in
 * mid-job. A test starts on the empty store of PatrolStoreFixture, saves a few rows and reads them
 * back through await, so one call has ended before the next is issued. Run rows carry most of the
 * rules: whether a row is open, completed or scanned decides which lookups return it.
 */
#include "patrol_store_fixture.h"
#include "support/held_store_lock.h"

#include <QFileInfo>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <random>
#include <set>

using namespace ship;

namespace {

// Puts a table's columns into one string in their stored order, so a single comparison covers
// names, types and order. Fields 1, 2 and 3 of a table_info row are the name, the type and the NOT
// NULL flag; the flag adds "!", as in "isComplete:INTEGER!".
std::string columnsOf(SQLite::Database& db, const std::string& table)
{
    SQLite::Statement query(db, "PRAGMA table_info(" + table + ")");
    std::string columns;
    while (query.executeStep()) {
        if (!columns.empty())
            columns += " ";
        columns += query.getColumn(1).getString() + ":" + query.getColumn(2).getString();
        if (query.getColumn(3).getInt())
            columns += "!";
    }
    return columns;
}

TEST_F(PatrolStoreFixture, AFreshStoreHasFourEmptyTablesInColumnOrderAndTheOpenRowIndex)
{
    // These reads come first so that the store has made its file before the file is looked for.
    EXPECT_TRUE(await(store().getCheckPointList()).empty());
    EXPECT_TRUE(await(store().getAllRoutes()).empty());
    EXPECT_TRUE(await(store().getPatrolNames()).empty());
    EXPECT_TRUE(await(store().getViewData()).empty());
    ASSERT_TRUE(QFileInfo::exists(folder.path() + "/Documents/shipboard.db"));

    // The store lets go of the file before the test opens it on a connection of its own.
    await(DatabaseHelper::closeDatabase());
    SQLite::Database db((folder.path() + "/Documents/shipboard.db").toStdString());
    EXPECT_EQ(columnsOf(db, "checkpointList"),
        "checkPointId:INTEGER userName:TEXT location:TEXT tagNumber:TEXT checkPointName:TEXT");
    EXPECT_EQ(columnsOf(db, "routesList"), "routeId:INTEGER resource:TEXT");
    EXPECT_EQ(columnsOf(db, "patrolList"), "patrolId:INTEGER resource:TEXT");
    EXPECT_EQ(columnsOf(db, "viewPatrolList"),
        "id:INTEGER patrol:TEXT route:TEXT userName:TEXT CPId:TEXT patrolId:TEXT routeId:TEXT location:TEXT "
        "tagNo:TEXT tagTime:TEXT selectedDateAndTime:TEXT isComplete:INTEGER!");
    EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 10);
    SQLite::Statement plan(db,
        "EXPLAIN QUERY PLAN SELECT * FROM viewPatrolList WHERE patrol = 'P' AND route = 'R' AND tagNo = 'T' AND "
        "isComplete = 0");
    // Field 3 of a plan row is its description, which names the index the search uses. The name is
    // looked for as a part of the text, since the wording around it belongs to SQLite.
    ASSERT_TRUE(plan.executeStep());
    EXPECT_NE(plan.getColumn(3).getString().find("viewPatrolList_open"), std::string::npos);
}

TEST_F(PatrolStoreFixture, CheckpointLookupsGiveTheFirstRowOfATagAndNothingForAnUnknownOne)
{
    // Two rows share the tag A1. The lookup must give the one saved first, and the update and the
    // deletion below must go by id and not by tag, or they would touch both rows and return 2.
    const int64_t first = await(store().saveCheckPoint(checkPoint("A1", "Bridge")));
    await(store().saveCheckPoint(checkPoint("A1", "Engine room")));
    const auto found = await(store().getCPByTagID("A1"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->checkPointId, first);
    EXPECT_EQ(found->location, "Bridge");
    EXPECT_FALSE(await(store().getCPByTagID("ZZ")));

    CheckPointDataList edited = *found;
    edited.location = "Bridge wing";
    EXPECT_EQ(await(store().updateCheckPoint(edited)), 1);
    EXPECT_EQ(await(store().getCheckPointList()).front().location, "Bridge wing");
    EXPECT_EQ(await(store().deleteCheckpoint(first)), 1);
    EXPECT_EQ(await(store().getCheckPointList()).size(), 1u);
}

TEST_F(PatrolStoreFixture, RoutesAndPatrolsKeepTheirTextAndAnUpdateWithoutIdChangesNothing)
{
    // Routes and patrols are kept as JSON text, so quotes and backslashes are put both in the
    // route's own name and in a nested checkpoint to show that they survive the round trip at
    // either depth.
    RouteDataList r = route("Quote \" and back\\slash", { "A1", "B2" });
    r.checkPointDataList[0].location = "Hold \"3\" \\ aft";
    const int64_t id = await(store().saveRoutes(r));
    auto rows = await(store().getAllRoutes());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].routeId, id);
    EXPECT_EQ(routeDataListFromJson(*rows[0].resource), r);

    // An update returns the number of rows it changed. Neither a route without an id nor one whose
    // id matches no row may change or add a row, so both give 0.
    RouteDataList withoutId = r;
    withoutId.routeId.reset();
    EXPECT_EQ(await(store().updateRoutes(withoutId)), 0);
    RouteDataList staleId = r;
    staleId.routeId = id + 100;
    EXPECT_EQ(await(store().updateRoutes(staleId)), 0);

    PatrolDataList p;
    p.patrolName = "Night round";
    p.isStarted = true;
    p.routeDataList = { r };
    const int64_t patrolId = await(store().savePatrol(p));
    // The id given by the save is copied into p before the update, which finds its row by that id.
    // The text read back must then equal p with the new id and isStarted false.
    p.patrolId = patrolId;
    p.isStarted = false;
    EXPECT_EQ(await(store().updatePatrol(p)), 1);
    EXPECT_EQ(patrolDataListFromJson(*await(store().getPatrolNames()).front().resource), p);
    EXPECT_EQ(await(store().deletePatrols(patrolId)), 1);
    EXPECT_EQ(await(store().deleteRoute(id)), 1);
}

TEST_F(PatrolStoreFixture, RunRowsAreFoundByPatrolRouteTagRunAndCompletion)
{
    // Five rows in three runs. P1 on 3 March has A1 open, B2 completed and scanned, and C3
    // completed without a scan; P1 on 4 March has A1 open; P2 has A1 completed.
    await(store().saveViewData(runRow("P1", "2025-03-03 09:05", "A1", false)));
    await(store().saveViewData(runRow("P1", "2025-03-03 09:05", "B2", true, "2025-03-03 09:10:00")));
    await(store().saveViewData(runRow("P1", "2025-03-03 09:05", "C3", true)));
    await(store().saveViewData(runRow("P1", "2025-03-04 09:05", "A1", false)));
    const int64_t newest = await(store().saveViewData(runRow("P2", "2025-03-03 09:05", "A1", true)));

    const auto all = await(store().getViewData());
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all.front().id, newest);
    // The two lookups split a run by completion: getViewDataByID gives the completed rows B2 and
    // C3, and getViewDataByNameAndTime gives the open row A1.
    EXPECT_EQ(await(store().getViewDataByID("P1", "2025-03-03 09:05")).size(), 2u);
    EXPECT_EQ(await(store().getViewDataByNameAndTime("P1", "2025-03-03 09:05")).size(), 1u);
    // Without a start time both open A1 rows of P1 match. The second form adds the start and the
    // completion flag, which leaves one open row and no completed one.
    EXPECT_EQ(await(store().isExistViewData("P1", "R1", "A1")).size(), 2u);
    EXPECT_EQ(await(store().isExistViewData2(false, "P1", "R1", "2025-03-04 09:05", "A1")).size(), 1u);
    EXPECT_EQ(await(store().isExistViewData2(true, "P1", "R1", "2025-03-04 09:05", "A1")).size(), 0u);

    // Rows come newest first, so the last is the first one saved: A1 of 3 March, still open.
    ViewPatrolModal stamped = all.back();
    stamped.tagTime = "2025-03-03 09:20:00";
    EXPECT_EQ(await(store().updateViewData(stamped.id, stamped)), 1);
    EXPECT_EQ(await(store().getViewData()).back().tagTime, "2025-03-03 09:20:00");

    // Deleting by one completed row removes every completed row of its run and nothing else.
    EXPECT_EQ(await(store().deleteViewDataById(runRow("P1", "2025-03-03 09:05", "", true))), 2);
    // Two of the five rows are gone by now and this takes the open A1 of 4 March. What stays is
    // the open A1 of 3 March and the row of P2.
    EXPECT_EQ(await(store().deleteViewDataByCheckpoint("P1", "R1", "2025-03-04 09:05", "A1")), 1);
    EXPECT_EQ(await(store().getViewData()).size(), 2u);
}

// What the completed-runs list shows, worked out from every row: rows newest first, completed and scanned
// ones kept, the first of each patrol and start time standing for its run.
std::vector<int64_t> runsFromEveryRow(const std::vector<ViewPatrolModal>& newestFirst)
{
    std::vector<int64_t> ids;
    std::set<std::pair<std::string, std::string>> seen;
    // The order of the conditions matters: a row that is open or not scanned is turned away before
    // emplace, so it cannot take its run's place in the set. emplace reports true just for the
    // first row of a pair.
    for (const ViewPatrolModal& row : newestFirst)
        if (row.isComplete && !row.tagTime.empty() && seen.emplace(row.patrol, row.selectedDateAndTime).second)
            ids.push_back(row.id);
    return ids;
}

// Keeps the order of the rows, so comparing two id lists also checks their sorting.
std::vector<int64_t> idsOf(const std::vector<ViewPatrolModal>& rows)
{
    std::vector<int64_t> ids;
    for (const ViewPatrolModal& row : rows)
        ids.push_back(row.id);
    return ids;
}

TEST_F(PatrolStoreFixture, CompletedRunsAreTheNewestScannedCompletedRowOfEachPatrolAndStart)
{
    const int64_t a = await(store().saveViewData(runRow("P1", "2025-03-03 09:05", "A1", true, "2025-03-03 09:10:00")));
    await(store().saveViewData(runRow("P1", "2025-03-03 09:05", "B2", true, ""))); // not scanned
    await(store().saveViewData(runRow("P1", "2025-03-04 09:05", "A1", false, "2025-03-04 09:10:00"))); // open run
    // An empty start time is a value like another, so this row makes a run of its own.
    const int64_t noStart = await(store().saveViewData(runRow("P1", "", "A1", true, "2025-03-04 09:10:00")));
    // Their texts joined are alike ("AB1"), yet they are two runs.
    const int64_t ab = await(store().saveViewData(runRow("A", "B1", "A1", true, "t")));
    const int64_t a2 = await(store().saveViewData(runRow("AB", "1", "A1", true, "t")));
    const int64_t newest
        = await(store().saveViewData(runRow("P1", "2025-03-03 09:05", "C3", true, "2025-03-03 09:20")));
    // The row is inserted by SQL because runRow takes tagTime as a string and cannot give NULL. In
    // SQL, NULL <> '' is not true, so the row must stay out of both lists.
    await(DatabaseHelper::run([](SQLite::Database& db) {
        db.exec("INSERT INTO viewPatrolList (patrol, selectedDateAndTime, tagTime, isComplete) VALUES ('P9', 'x', "
                "NULL, 1)");
    }));
    // Rows a and newest belong to the same run of P1, so the runs list holds newest alone, while
    // the list of completed rows below holds both.
    EXPECT_EQ(idsOf(await(store().getCompletedRuns())), (std::vector<int64_t> { newest, a2, ab, noStart }));
    EXPECT_EQ(idsOf(await(store().getCompletedViewData())), (std::vector<int64_t> { newest, a2, ab, noStart, a }));

    // On random rows the store's grouping agrees with the rows read one by one.
    std::mt19937 random(18);
    // Three patrols and three starts, empty texts among them, give nine possible runs. 400 rows
    // therefore fall into the same runs many times over, which is what the grouping has to sort
    // out.
    const char* patrols[] = { "P1", "P2", "" };
    const char* starts[] = { "2025-03-03 09:05", "2025-03-03 21:05", "" };
    await(DatabaseHelper::runInTransaction([&](SQLite::Database& db) {
        for (int i = 0; i < 400; ++i)
            patrol_statements::saveViewData(db,
                runRow(patrols[random() % 3], starts[random() % 3], "T", random() % 4 != 0,
                    random() % 3 ? "2025-03-03 09:10:00" : ""));
    }));
    // This holds the 400 random rows and the eight saved before them, so the rows made by hand are
    // compared once more.
    const auto all = await(store().getViewData());
    EXPECT_EQ(idsOf(await(store().getCompletedRuns())), runsFromEveryRow(all));
    std::vector<int64_t> scanned;
    for (const ViewPatrolModal& row : all)
        if (row.isComplete && !row.tagTime.empty())
            scanned.push_back(row.id);
    EXPECT_EQ(idsOf(await(store().getCompletedViewData())), scanned);

    // The grouping reads the index alone, not every row.
    const std::string plan = await(DatabaseHelper::run([](SQLite::Database& db) {
        SQLite::Statement query(db,
            "EXPLAIN QUERY PLAN SELECT MAX(id) FROM viewPatrolList WHERE isComplete = 1 AND tagTime <> '' "
            "GROUP BY patrol, selectedDateAndTime");
        // The plan may have several steps, so their descriptions are joined and the index is
        // looked for in the whole text, which is also printed on failure.
        std::string details;
        while (query.executeStep())
            details += query.getColumn(3).getString() + ";";
        return details;
    }));
    EXPECT_NE(plan.find("COVERING INDEX viewPatrolList_runs"), std::string::npos) << plan;
}

// The test saves one run row, so runRowsLeft is 1 when the flag spares the runs and 0 when it
// clears them.
struct CleanCase {
    bool clearRuns;
    size_t runRowsLeft;
};

class CleanDatabaseTest : public PatrolStoreFixture, public ::testing::WithParamInterface<CleanCase> { };

TEST_P(CleanDatabaseTest, EmptiesSetupTablesAndRunRowsOnlyWhenAsked)
{
    await(store().saveCheckPoint(checkPoint("A1")));
    await(store().saveRoutes(route("R1", { "A1" })));
    await(store().savePatrol(PatrolDataList { 0, "P1", {}, false }));
    await(store().saveViewData(runRow("P1", "", "A1", true)));
    await(store().cleanDatabase(GetParam().clearRuns));
    EXPECT_TRUE(await(store().getCheckPointList()).empty());
    EXPECT_TRUE(await(store().getAllRoutes()).empty());
    EXPECT_TRUE(await(store().getPatrolNames()).empty());
    EXPECT_EQ(await(store().getViewData()).size(), GetParam().runRowsLeft);
}

INSTANTIATE_TEST_SUITE_P(
    BothFlags, CleanDatabaseTest, ::testing::Values(CleanCase { false, 1 }, CleanCase { true, 0 }));

TEST_F(PatrolStoreFixture, ACleanUpThatFailsHalfwayLeavesEveryTableAsItWas)
{
    await(store().saveCheckPoint(checkPoint("A1")));
    await(store().saveRoutes(route("R1", { "A1" })));
    await(store().savePatrol(PatrolDataList { 0, "P1", {}, false }));
    await(DatabaseHelper::run([](SQLite::Database& db) {
        db.exec("CREATE TRIGGER refuse BEFORE DELETE ON patrolList BEGIN SELECT RAISE(ABORT, 'patrols locked'); END");
    }));
    // waitForFinished rethrows the job's exception. The loop before it keeps events running until
    // the job has ended, as await does.
    QFuture<void> clean = store().cleanDatabase(true);
    while (!clean.isFinished())
        QCoreApplication::processEvents();
    try {
        clean.waitForFinished();
        FAIL() << "the clean-up should fail";
    } catch (const std::exception& e) {
        // The text is the name of the failed operation followed by the message the trigger raised.
        EXPECT_STREQ(e.what(), "DbBase.cleanDatabase: patrols locked");
    }
    // The trigger stops the deletion from patrolList alone. Rows deleted from the other tables in
    // the same clean-up have to come back, or a count here would be 0.
    EXPECT_EQ(await(store().getCheckPointList()).size(), 1u);
    EXPECT_EQ(await(store().getAllRoutes()).size(), 1u);
    EXPECT_EQ(await(store().getPatrolNames()).size(), 1u);
}

TEST_F(PatrolStoreFixture, ADeletionWaitsOutAnotherProgramsShortLock)
{
    const int64_t id = await(store().saveCheckPoint(checkPoint("A1")));
    // The lock is taken before the deletion is issued, so the deletion meets a locked file. It
    // must still report one deleted row instead of an error.
    HeldStoreLock otherProgram(DatabaseHelper::databasePath(), 300);
    EXPECT_EQ(await(store().deleteCheckpoint(id)), 1);
    EXPECT_TRUE(await(store().getCheckPointList()).empty());
}

} // namespace
