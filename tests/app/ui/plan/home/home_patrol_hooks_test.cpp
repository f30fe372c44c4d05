/*
 * Exercises the points where the home screen meets the patrol module: the first run that seeds
 * sample data, the clearing of all data, and the work-data document. The patrol store, the
 * registered list holders, the preferences and the asset root are shared by the whole process, so
 * the tests set or reset what they depend on. Results are read back from the store, the holders
 * and the screen's flags rather than from widgets, apart from the dialog and toast that report
 * progress and failure.
 */
#include "home_screen_fixture.h"

#include "models/all_data_export_import_model.h"
#include "platform/settings/app_assets.h"
#include "platform/settings/keys/home_keys.h"
#include "ship/controllers/home_controller.h"
#include "ship/controllers/list_holder.h"
#include "ship/controllers/patrol_controller.h"
#include "ship/controllers/route_controller.h"
#include "support/top_dialog.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace {

class HomePatrolHooksTest : public HomeScreenFixture {
protected:
    // Takes back the asset root that one test points at its own temporary folder, which is a local
    // of that test. Doing it here covers a test that an assertion ended early, too.
    void TearDown() override
    {
        AppAssets::setRoot(QString());
        HomeScreenFixture::TearDown();
    }
    static ship::DatabaseHelper& patrolStore() { return ship::DatabaseHelper::instance(); }
};

TEST_F(HomePatrolHooksTest, TheFirstRunSeedsThePatrolSampleUnderTheUserAndReloadsOnlyRegisteredHolders)
{
    struct Case {
        const char* name;
        std::optional<std::string> email; // none: no record read yet (offline)
        bool moduleOpenedBefore;
    };
    const Case cases[] = {
        { "signed in, module never opened", "mate@ship.test", false },
        { "offline, module opened before", std::nullopt, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Holders and stored lists outlive a screen, so both are emptied for each case. Otherwise
        // a holder left registered would break the checks on registration, and rows left in the
        // store would blur the counts of the sample.
        ship::PatrolModule::clearHolders();
        patrolStore().cleanDatabase(true).waitForFinished();
        // Set only when the module was opened before, and read below only under the same
        // condition.
        ship::RouteController* routes = nullptr;
        ship::PatrolController* patrols = nullptr;
        if (c.moduleOpenedBefore) {
            // Registering these before the run gives it existing holders to reload; their lists
            // must then hold the 4 routes and 3 patrols of the sample.
            routes = &ship::ListHolder::ensureRegistered<ship::RouteController>();
            patrols = &ship::ListHolder::ensureRegistered<ship::PatrolController>();
        }
        // The stored flag has to be set before readStartFlags(), so that the screen starts as a
        // first run.
        PreferencesStore::instance().setBool(PreferenceKeys::isNewUser, true);
        ContainerLayoutScreen* screen = showHome();
        screen->state().readStartFlags();
        // Offline, no user record reaches the session, and the checkpoints are then stored under
        // an empty user name.
        if (c.email) {
            LoginUserDetail user;
            user.email = *c.email;
            HomeStateTestSeam::session(screen->state()).takeUserRecord(user);
        }
        await(screen->showExampleFileIfNeeded());

        const auto checkPoints = patrolStore().getCheckPointList().result();
        ASSERT_EQ(checkPoints.size(), 12u);
        EXPECT_EQ(checkPoints.front().tagNumber, "SAMPLE-01");
        EXPECT_EQ(checkPoints.front().userName, c.email.value_or(""));
        // The run registers the checkpoint holder itself and leaves it loaded.
        ASSERT_TRUE(ServiceLocator::isRegistered<ship::HomeController>());
        EXPECT_EQ(ship::HomeController::to().checkPoints.size(), 12u);
        // The run must not create the route and patrol holders itself: they are registered
        // afterwards only if they were before.
        EXPECT_EQ(ServiceLocator::isRegistered<ship::RouteController>(), c.moduleOpenedBefore);
        EXPECT_EQ(ServiceLocator::isRegistered<ship::PatrolController>(), c.moduleOpenedBefore);
        if (c.moduleOpenedBefore) {
            // Awaited before the run ends, not merely started.
            EXPECT_EQ(routes->routes.size(), 4u);
            EXPECT_EQ(patrols->patrols.size(), 3u);
        }
        EXPECT_FALSE(screen->state().screenFlags().newUser);
        EXPECT_EQ(PreferencesStore::instance().getBool(PreferenceKeys::isNewUser), false);
        // The progress closes; a dialog an import opened (the manifest's match summary) may stay.
        EXPECT_NE(topDialog() ? topDialog()->objectName() : QString(), "firstRunProgress");
        finishAllDialogs();
        navigator.pop();
    }
}

TEST_F(HomePatrolHooksTest, AFailedPatrolSampleToastsWhyClosesTheProgressAndKeepsTheFirstRunOpen)
{
    // An asset folder without the patrol sheet; the stowage sample is still there.
    TempFolder assets;
    QDir().mkpath(assets.path() + "/examples");
    // The copy has to come before setRoot(), because AppAssets::path() is meant to find the sample
    // under the usual root here.
    ASSERT_TRUE(QFile::copy(
        AppAssets::path("assets/examples/Example_baplie.edi"), assets.path() + "/examples/Example_baplie.edi"));
    AppAssets::setRoot(assets.path());

    PreferencesStore::instance().setBool(PreferenceKeys::isNewUser, true);
    ContainerLayoutScreen* screen = showHome();
    screen->state().readStartFlags();
    await(screen->showExampleFileIfNeeded());
    EXPECT_NE(topDialog() ? topDialog()->objectName() : QString(), "firstRunProgress");
    // The toast has to name the sheet that could not be read.
    EXPECT_TRUE(Toast::currentMessage().contains("NFC_Checkpoints_and_routes_default.xlsx"))
        << Toast::currentMessage().toStdString();
    // Both the screen's flag and the stored one stay set, and no checkpoint is left behind, so the
    // failed seeding doesn't count as a finished first run.
    EXPECT_TRUE(screen->state().screenFlags().newUser);
    EXPECT_EQ(PreferencesStore::instance().getBool(PreferenceKeys::isNewUser), true);
    EXPECT_TRUE(patrolStore().getCheckPointList().result().empty());
}

TEST_F(HomePatrolHooksTest, ClearingAllDataDropsThePatrolHoldersAndTheNextOnesLoadFromTheStore)
{
    ContainerLayoutScreen* screen = showHome();
    ship::HomeController& before = ship::ListHolder::ensureRegistered<ship::HomeController>();
    ship::ListHolder::ensureRegistered<ship::RouteController>();
    ship::ListHolder::ensureRegistered<ship::PatrolController>();
    // The spy is attached before the clearing and counts the holder's real deletion, which the
    // registration checks alone would not prove. The reference itself must not be used after
    // clearAllData().
    QSignalSpy destroyed(&before, &QObject::destroyed);
    await(screen->state().clearAllData());
    EXPECT_EQ(destroyed.count(), 1);
    EXPECT_FALSE(ServiceLocator::isRegistered<ship::HomeController>());
    EXPECT_FALSE(ServiceLocator::isRegistered<ship::RouteController>());
    EXPECT_FALSE(ServiceLocator::isRegistered<ship::PatrolController>());
}

TEST_F(HomePatrolHooksTest, TheWorkDataDocumentCarriesThePatrolListsReadNow)
{
    ContainerLayoutScreen* screen = showHome();
    ship::CheckPointDataList checkPoint;
    checkPoint.checkPointName = "Checkpoint 1";
    checkPoint.userName = "mate@ship.test";
    checkPoint.location = "Bridge";
    checkPoint.tagNumber = "A1";
    patrolStore().saveCheckPoint(checkPoint).waitForFinished();
    ship::RouteDataList route;
    route.routeId = 0;
    route.routeName = "Deck";
    // The lists nest by value: the route carries the checkpoint and the patrol carries the route,
    // so the document can be checked at each level.
    route.checkPointDataList = { checkPoint };
    patrolStore().saveRoutes(route).waitForFinished();
    ship::PatrolDataList patrol;
    patrol.patrolId = 0;
    patrol.patrolName = "Night";
    patrol.isStarted = false;
    patrol.routeDataList = { route };
    patrolStore().savePatrol(patrol).waitForFinished();
    // Saved in the order A1, A2, so a list with the newest first has to begin with A2.
    for (const char* tag : { "A1", "A2" }) {
        ship::ViewPatrolModal run;
        run.patrol = "Night";
        run.route = "Deck";
        run.tagNo = tag;
        run.isComplete = true;
        patrolStore().saveViewData(run).waitForFinished();
    }

    const AllDataExportImportModel document = await(screen->state().workDataHeldParts());
    ASSERT_EQ(document.checkPointsData.size(), 1u);
    // Comparing the whole text fixes the set of keys as well as their order, which is not
    // alphabetical.
    EXPECT_EQ(document.checkPointsData[0].dump(),
        R"({"checkPointName":"Checkpoint 1","userName":"mate@ship.test","location":"Bridge","tagNumber":"A1"})");
    ASSERT_EQ(document.routesData.size(), 1u);
    EXPECT_EQ(document.routesData[0]["routeName"], "Deck");
    EXPECT_EQ(document.routesData[0]["checkPointDataList"].size(), 1u);
    ASSERT_EQ(document.patrolsData.size(), 1u);
    EXPECT_EQ(document.patrolsData[0]["patrolName"], "Night");
    EXPECT_EQ(document.patrolsData[0]["routeDataList"][0]["routeName"], "Deck");
    // Newest first, each without its row id.
    ASSERT_EQ(document.completedPatrolData.size(), 2u);
    EXPECT_EQ(document.completedPatrolData[0]["tagNo"], "A2");
    EXPECT_FALSE(document.completedPatrolData[0].contains("id"));
    // The flag was saved as true and has to appear in the document as the number 1.
    EXPECT_EQ(document.completedPatrolData[0]["isComplete"], 1);
}

} // namespace
