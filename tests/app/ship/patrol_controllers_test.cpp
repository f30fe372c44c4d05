/*
 * Drives the home, route and patrol controllers on the fixture's store and checks the lists they
 * hold after loads, edits, refusals and failed writes. Data is written through the store or
 * through a controller, reloaded into the controllers' lists and compared there. Routes hold
 * copies of checkpoints and patrols hold copies of routes, so several tests follow one edit
 * through these copies. Each future is awaited before a list is read, because the work on the
 * store is asynchronous.
 */
#include "patrol_store_fixture.h"

#include "ship/controllers/home_controller.h"
#include "ship/controllers/patrol_controller.h"
#include "ship/controllers/route_controller.h"

using namespace ship;

namespace {

class PatrolControllersTest : public PatrolStoreFixture {
protected:
    // The base fixture comes first, as the loads in settle() need its store. The pointers lead to
    // the registered holders and are not owned here.
    void SetUp() override
    {
        PatrolStoreFixture::SetUp();
        home = &ListHolder::ensureRegistered<HomeController>();
        routes = &ListHolder::ensureRegistered<RouteController>();
        patrols = &ListHolder::ensureRegistered<PatrolController>();
        settle();
    }
    // Reloads the three lists one after the other. A test calls it after writes whose result it
    // wants to read from the controllers rather than from the store.
    void settle()
    {
        await(home->getCheckPointData(1));
        await(routes->getRouteDataFromDatabase(1));
        await(patrols->getPatrolDataFromDatabase(1));
    }

    HomeController* home;
    RouteController* routes;
    PatrolController* patrols;
};

TEST_F(PatrolControllersTest, FirstLoadsClearTheSpinnerAndOnlyTheNewestReloadApplies)
{
    EXPECT_FALSE(home->loader.get());
    EXPECT_FALSE(patrols->loader.get());
    await(store().savePatrol(PatrolDataList { 0, "P1", {}, false }));
    // Two quick reloads: the older result must not be appended to or replace the newer one.
    QFuture<void> first = patrols->getPatrolDataFromDatabase(1);
    // P2 is saved between the two reloads, so the first may have read P1 alone while the second
    // reads both. A late first result that replaced the list would leave one patrol, and one that
    // was appended would leave three.
    await(store().savePatrol(PatrolDataList { 0, "P2", {}, false }));
    QFuture<void> second = patrols->getPatrolDataFromDatabase(1);
    await(first);
    await(second);
    ASSERT_EQ(patrols->patrols.size(), 2u);
    EXPECT_EQ(patrols->patrols[1].patrolName, "P2");
    // The decoded patrols and their rows run in parallel: the same index must give the same id in
    // both.
    EXPECT_EQ(patrols->patrols[1].patrolId, patrols->patrolRows[1].patrolId);
}

TEST_F(PatrolControllersTest, AnUnreadableRowEndsTheListAndAFailedWriteLiftsTheOverlay)
{
    await(store().saveRoutes(route("R1", { "A1" })));
    await(DatabaseHelper::run([](SQLite::Database& db) {
        // This row lands between R1 and R3, so the load meets one good route, then a text it
        // cannot decode, then another good route.
        db.exec("INSERT INTO routesList (resource) VALUES ('not a route')");
        // The trigger makes inserts into patrolList fail while reading it still works.
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON patrolList BEGIN SELECT RAISE(ABORT, 'locked'); END");
    }));
    await(store().saveRoutes(route("R3", { "A1" })));
    await(routes->getRouteDataFromDatabase(1));
    // Decoding stops at the bad row, so R3 behind it is not listed, although routeRows still holds
    // all three rows.
    ASSERT_EQ(routes->routes.size(), 1u);
    EXPECT_EQ(routes->routes[0].routeName, "R1");
    EXPECT_EQ(routes->routeRows.size(), 3u);

    // The overlay is raised by hand here, so that the insert below has something to lift when its
    // write fails.
    patrols->startLoader2();
    await(patrols->insertPatrolData(PatrolDataList { 0, "P1", {}, false }));
    EXPECT_FALSE(patrols->loader2.get());
    EXPECT_TRUE(patrols->patrols.empty());
}

TEST_F(PatrolControllersTest, ANewTagReachesRouteAndPatrolCopiesAndATakenTagIsRefused)
{
    await(store().saveCheckPoint(checkPoint("A1", "Bridge")));
    await(store().saveCheckPoint(checkPoint("B2", "Galley")));
    await(routes->insertRoutesData(route("R1", { "A1", "B2" })));
    await(routes->insertRoutesData(route("R2", { "B2" })));
    // routes->routes is used without a reload in between, so insertRoutesData() must have
    // refreshed it. Tag A1 now stands in three places: its checkpoint row, route R1, and the copy
    // of R1 inside P1.
    await(patrols->insertPatrolData(PatrolDataList { 0, "P1", routes->routes, true }));
    settle();

    CheckPointDataList edited = home->checkPoints[0];
    edited.tagNumber = "B2";
    // The tag from before the edit is passed along, as that is the tag the copies in routes and
    // patrols still carry.
    EXPECT_FALSE(await(home->updateCheckPointData(edited, "A1", patrols->patrols, routes->routes)));
    EXPECT_EQ(Toast::currentMessage(), "Tag is already scaned to other checkpoint");

    edited.tagNumber = "C3";
    edited.location = "Bridge wing";
    EXPECT_TRUE(await(home->updateCheckPointData(edited, "A1", patrols->patrols, routes->routes)));
    settle();
    EXPECT_EQ(home->checkPoints[0].tagNumber, "C3");
    EXPECT_EQ(routes->routes[0].checkPointDataList[0].location, "Bridge wing");
    // R2 holds only B2, so changing A1 to C3 must leave it as it was.
    EXPECT_EQ(routes->routes[1].checkPointDataList[0].tagNumber, "B2");
    EXPECT_EQ(patrols->patrols[0].routeDataList[0].checkPointDataList[0].tagNumber, "C3");

    // Same tag: only the checkpoint row changes, its copies keep the old location.
    edited.location = "Monkey island";
    EXPECT_TRUE(await(home->updateCheckPointData(edited, "C3", patrols->patrols, routes->routes)));
    settle();
    EXPECT_EQ(home->checkPoints[0].location, "Monkey island");
    EXPECT_EQ(routes->routes[0].checkPointDataList[0].location, "Bridge wing");

    await(home->insertCheckPointData(checkPoint("B2")));
    EXPECT_EQ(Toast::currentMessage(), "Tag is already added");
    settle();
    EXPECT_EQ(home->checkPoints.size(), 2u);
}

TEST_F(PatrolControllersTest, ARouteUpdateReplacesPatrolCopiesOfItsNameOnly)
{
    await(store().saveCheckPoint(checkPoint("A1")));
    await(routes->insertRoutesData(route("R1", { "A1" })));
    await(patrols->insertPatrolData(PatrolDataList { 0, "P1", routes->routes, true }));
    settle();
    RouteDataList edited = routes->routes[0];
    // The name stays R1, which is how the copy inside P1 is found; that copy grows from one
    // checkpoint to two.
    edited.checkPointDataList.push_back(checkPoint("B2"));
    await(routes->updateRoutesData(edited, patrols->patrols));
    await(patrols->getPatrolDataFromDatabase(1));
    EXPECT_EQ(patrols->patrols[0].routeDataList[0].checkPointDataList.size(), 2u);

    // P1 has no route called "Renamed", so its copy keeps the old name while the route itself
    // changes.
    edited.routeName = "Renamed";
    await(routes->updateRoutesData(edited, patrols->patrols));
    await(patrols->getPatrolDataFromDatabase(1));
    EXPECT_EQ(patrols->patrols[0].routeDataList[0].routeName, "R1");
    EXPECT_EQ(routes->routes[0].routeName, "Renamed");

    await(routes->deleteRoutes(routes->routes[0].routeId));
    EXPECT_TRUE(routes->routes.empty());
    // Deleting the route does not take its copy out of the patrol.
    EXPECT_EQ(patrols->patrols[0].routeDataList.size(), 1u);
}

} // namespace
