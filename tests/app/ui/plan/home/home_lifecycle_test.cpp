/*
 * Runs the home screen through its start, its reads from the store and its closing, against a real
 * database and real files in the test's folder. The start tests set preference flags, let the
 * screen read them and then count the rows in the store. The quit tests follow one question
 * dialog: Yes tries to write the work-data file, a failure puts an error above the question, and
 * the future from askToQuit() finishes only once the window may close. Clock, folders and
 * permissions are replaced through the service locator or the fixture before the step that uses
 * them.
 */
#include "home_screen_fixture.h"
#include "models/input_alert_model.h"
#include "models/inventory_part_excel_data_model.h"
#include "platform/settings/keys/home_keys.h"
#include "platform_base/service_locator.h"

#include "kit/dialogs/wrapping_label.h"
#include "platform/core/clock.h"
#include "platform/core/date_patterns.h"
#include "platform/services/window_close_handler.h"
#include "support/held_store_lock.h"
#include "support/top_dialog.h"
#include "support/whole_text_shown.h"
#include "ui/plan/home/container_match_dialog.h"
#include "ui/plan/home/home_work_data.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <nlohmann/json.hpp>

namespace {

// Matches by pattern because the rest of the name holds the time of writing, which the quit tests
// with a running clock can't know.
QStringList workDataFiles(const QString& documents)
{
    return QDir(documents).entryList({ "Save_Work_Data_*.txt" }, QDir::Files);
}

} // namespace

using HomeLifecycleTest = HomeScreenFixture;

TEST_F(HomeLifecycleTest, theFirstRunComputesTheSamplePlanAndNeverSeedsAFilledTable)
{
    // Set before readStartFlags(), which takes the flag into the state that
    // showExampleFileIfNeeded() then works from.
    PreferencesStore::instance().setBool(PreferenceKeys::isNewUser, true);
    ContainerLayoutScreen* screen = showHome();
    screen->state().readStartFlags();
    EXPECT_TRUE(screen->state().screenFlags().welcomeCardVisible);
    await(screen->showExampleFileIfNeeded());
    // The plan is in place when the run goes on past the stowage sample.
    ASSERT_TRUE(screen->state().plan().bayGroups.has_value());
    EXPECT_EQ(screen->state().plan().containerList.size(), 385u);
    EXPECT_EQ(screen->state().plan().reeferCount, 51);
    EXPECT_FALSE(screen->state().screenFlags().newUser);
    EXPECT_EQ(PreferencesStore::instance().getBool(PreferenceKeys::isNewUser), false);
    EXPECT_EQ((*SqlHelperVoyage::getBaplieContainerTable().result()).size(), 385u);
    // The sample manifest is matched with the sample plan and the sample stock replaces the spares list.
    EXPECT_EQ(SqlHelperVoyage::getAllExcelFileDataTableList().result().size(), 51u);
    EXPECT_GT(screen->state().manifest().manifestMatchCount, 0);
    EXPECT_EQ(screen->state().manifest().manifestFileNames,
        std::vector<std::string> { "Example_reefer_manifest_default.xlsx" });
    EXPECT_NE(qobject_cast<ContainerMatchDialog*>(topDialog()), nullptr);
    EXPECT_EQ((*SqlHelperVoyage::getInventoryPartExcelFileDataTableList().result()).size(), 15u);

    // A second first run (a re-run or a second account on this machine) adds no row.
    PreferencesStore::instance().setBool(PreferenceKeys::isNewUser, true);
    // A new screen starts with its own state, while the store still holds the 385 rows of the
    // first run. Only the filled table can keep the sample from being added again.
    auto* again = new ContainerLayoutScreen(true, false);
    navigator.push(again);
    again->state().readStartFlags();
    await(again->showExampleFileIfNeeded());
    // Store work may still be queued when the awaited call returns; counting before the worker is
    // idle could miss rows added late.
    StoreWorker::instance().waitForIdle();
    EXPECT_EQ((*SqlHelperVoyage::getBaplieContainerTable().result()).size(), 385u);
    EXPECT_EQ(PreferencesStore::instance().getBool(PreferenceKeys::isNewUser), false);
}

TEST_F(HomeLifecycleTest, aStowageReadThatMeetsAnotherProgramsLockIsShown)
{
    SqlHelperVoyage::insertBaplieContainerTable(stowageRow("ABCU1234567", "010282", "NLRTM")).waitForFinished();
    // The test's own connection is closed first, so it doesn't stand in the way of the exclusive
    // lock and the screen has to open the database while the lock is held.
    SqlHelperVoyage::closeDatabase().waitForFinished();
    HeldStoreLock otherProgram(SqlHelperVoyage::getDatabasePath(), 60000, HeldStoreLock::Kind::exclusive);
    ContainerLayoutScreen* screen = showHome();
    screen->state().getInitData();
    ASSERT_TRUE(waitFor([&] { return !screen->state().screenFlags().loaderVisible; }));
    // The part after the colon is SQLite's own text for a busy database, passed on to the user.
    EXPECT_EQ(Toast::currentMessage(), "The stowage rows could not be read: database is locked");
    EXPECT_FALSE(screen->state().plan().bayGroups.has_value());
}

TEST_F(HomeLifecycleTest, aReturningUserSeesNoWelcomeCardAndItStaysAway)
{
    PreferencesStore::instance().setBool(PreferenceKeys::showDialog, true);
    ContainerLayoutScreen* screen = showHome();
    screen->state().readStartFlags();
    EXPECT_FALSE(screen->state().screenFlags().welcomeCardVisible);
    // Reading the start flags also clears this one in the store, so it takes effect for a single
    // start.
    EXPECT_EQ(PreferencesStore::instance().getBool(PreferenceKeys::showDialog), false);
    // isVisibleTo() asks whether the card would show if the screen did, so the result doesn't
    // depend on the window being on display.
    EXPECT_FALSE(screen->findChild<QWidget*>("welcomeCard")->isVisibleTo(screen));
}

TEST_F(HomeLifecycleTest, defaultInputAlertRulesGoOnlyIntoAnEmptyTable)
{
    ContainerLayoutScreen* screen = showHome();
    await(screen->state().insertInputAlertData());
    StoreWorker::instance().waitForIdle();
    const auto rules = SqlHelperVoyage::getInputAlertTable().result();
    ASSERT_EQ(rules.size(), 5u);
    EXPECT_EQ(rules.front().title, "Loading temp - Set temp");
    EXPECT_EQ(rules.back().title, "O2(actual) - O2(set)");
    for (const auto& rule : rules) {
        EXPECT_EQ(rule.value, 5.0);
        EXPECT_TRUE(rule.isOn());
    }
    // The second call meets the five rules of the first. Were they added again, the count below
    // would be 10.
    await(screen->state().insertInputAlertData());
    StoreWorker::instance().waitForIdle();
    EXPECT_EQ(SqlHelperVoyage::getInputAlertTable().result().size(), 5u);
}

TEST_F(HomeLifecycleTest, theWorkDataFileHoldsTheDocumentUnderItsDatedName)
{
    using namespace std::chrono;
    // Built from local date parts, because the file name spells out local time: 7:05 on 16
    // December becomes "2026_12_16_07_05".
    const auto instant = DatePattern::fromLocal({ 2026, 12, 16, 7, 5, 0, 0 });
    auto clock = std::make_shared<FixedClock>(instant);
    ServiceLocator::put(clock);
    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, { stowageRow("ABCU1234565", "010282", "SGSIN") });
    const HomeWorkData::Outcome outcome = await(HomeWorkData::exportSaveDatafile(screen->state()));
    // Removed before the first assertion, so a failed one can't leave the fixed clock behind for
    // other tests.
    ServiceLocator::remove<Clock>();
    ASSERT_EQ(outcome.kind, HomeWorkData::Outcome::Kind::written) << outcome.message;
    // The name ends in the milliseconds since the epoch of the same instant, so both its parts
    // come from one reading of the clock.
    const long long millis = duration_cast<milliseconds>(instant.time_since_epoch()).count();
    EXPECT_EQ(QString::fromStdString(outcome.path),
        QString::fromStdString(StandardFolders::instance().documents()) + "/Save_Work_Data_2026_12_16_07_05_"
            + QString::number(millis) + ".txt");

    // Read back by an independent JSON reader.
    QProcess python;
    // Python keeps the keys of an object in file order, so the first printed line checks their
    // order as well as their names. JSON null prints as None.
    python.start("python3",
        { "-c",
            "import json,sys; d=json.load(open(sys.argv[1])); print(','.join(d.keys())); "
            "print(d['loginUserData'], d['voyageData'], d['reportData'], len(d['baplieData']), d['routesData'])",
            QString::fromStdString(outcome.path) });
    ASSERT_TRUE(python.waitForFinished(20000));
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split('\n');
    // Two printed lines, each ending in a line break, split into three parts with the last one
    // empty, hence at least two.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0],
        "loginUserData,baplieData,reeferData,voyageData,reportData,tempReportData,repairReportData,"
        "maerskRepairReportData,sparesInventoryData,usedSparesInventoryData,checkPointsData,routesData,patrolsData,"
        "completedPatrolData");
    EXPECT_EQ(lines[1], "None None None 1 []");
}

TEST_F(HomeLifecycleTest, quittingWritesTheFileAndARefusedPermissionAsksAgainOnYes)
{
    ContainerLayoutScreen* screen = showHome();
    screen->startUp();
    const QString documents = QString::fromStdString(StandardFolders::instance().documents());
    // Refused before the question is answered, so the first Yes runs into the missing permission.
    permissions->refuse(Permission::mediaLibrary);

    // A close request while a form is pushed: the question shows above it.
    navigator.push(new QLabel("form"));
    QFuture<bool> answer1 = screen->askToQuit();
    ASSERT_EQ(dialogTitle(), "Do you really want to quit and save your work?");
    // A second request opens no second question.
    QFuture<bool> again = screen->askToQuit();
    // Kept to show later that the error lay above this very dialog and that it was not replaced by
    // a new one.
    QWidget* question = topDialog();
    ASSERT_TRUE(answer("Yes"));
    ASSERT_TRUE(waitFor([&] { return dialogTitle() == "Error"; }));
    const int asked = permissions->requests;
    EXPECT_GE(asked, 1);
    ASSERT_TRUE(answer("ok"));
    EXPECT_EQ(topDialog(), question);
    EXPECT_TRUE(workDataFiles(documents).isEmpty());

    permissions->grantOnRequest = true;
    // Dropping the recorded statuses makes the refusal forgotten, so the second Yes asks again and
    // is granted.
    permissions->statuses.clear();
    ASSERT_TRUE(answer("Yes"));
    ASSERT_TRUE(waitFor([&] { return answer1.isFinished(); }));
    EXPECT_TRUE(answer1.result());
    // Both callers get their answer from the one question. isFinished() is tested first because
    // result() would block on an unfinished future.
    EXPECT_TRUE(again.isFinished() && again.result());
    EXPECT_EQ(workDataFiles(documents).size(), 1);
}

TEST_F(HomeLifecycleTest, anUnwritableDocumentsFolderShowsWhyAndTheRetryWorks)
{
    ContainerLayoutScreen* screen = showHome();
    ServiceLocator::put(std::make_shared<BlockedDocuments>(folder.path()));
    // A plain file by this name stands in the way of the documents folder. Once it is removed
    // below, the folder can be made and the same question answered again.
    QFile blocker(folder.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString documents = QString::fromStdString(StandardFolders::instance().documents());

    QFuture<bool> quit = screen->askToQuit();
    QWidget* question = topDialog();
    ASSERT_TRUE(answer("Yes"));
    ASSERT_TRUE(waitFor([&] { return dialogTitle() == "Error"; }));
    // Collects over all labels of the dialog, so the check doesn't depend on which of them carries
    // the folder's path.
    bool namesFolder = false;
    for (QLabel* label : topDialog()->findChildren<QLabel*>())
        namesFolder |= label->text().contains(documents);
    EXPECT_TRUE(namesFolder);
    ASSERT_TRUE(answer("ok"));
    EXPECT_EQ(topDialog(), question);
    EXPECT_FALSE(quit.isFinished());
    // The saving flag has to be down again after the failure, with the question still unanswered.
    EXPECT_FALSE(screen->state().screenFlags().quitSaving);

    ASSERT_TRUE(QFile::remove(folder.path() + "/blocker"));
    ASSERT_TRUE(QDir().mkpath(documents));
    ASSERT_TRUE(answer("Yes"));
    ASSERT_TRUE(waitFor([&] { return quit.isFinished(); }));
    EXPECT_TRUE(quit.result());
    EXPECT_EQ(workDataFiles(documents).size(), 1);
}

TEST_F(HomeLifecycleTest, theUnwritableFolderErrorAlsoLetsTheWindowCloseWithoutSaving)
{
    ContainerLayoutScreen* screen = showHome();
    ServiceLocator::put(std::make_shared<BlockedDocuments>(folder.path()));
    QFile blocker(folder.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QFuture<bool> quit = screen->askToQuit();
    ASSERT_TRUE(answer("Yes"));
    ASSERT_TRUE(waitFor([&] { return dialogTitle() == "Error"; }));
    ASSERT_TRUE(answer("Close without saving"));
    ASSERT_TRUE(waitFor([&] { return quit.isFinished(); }));
    // The result says that the window may close; it is true here although the user chose to leave
    // without saving.
    EXPECT_TRUE(quit.result());
}

// The quit-time error names a long file and folder; the dialog shows all of it, broken over lines.
TEST_F(HomeLifecycleTest, aWorkDataFileThatCannotBeWrittenShowsTheWholeMessage)
{
    const auto instant = DatePattern::fromLocal({ 2026, 12, 16, 7, 5, 0, 0 });
    ServiceLocator::put(std::make_shared<FixedClock>(instant));
    const QString root = folder.path() + "/Reefer_work_data_of_the_Northern_Star_voyage_245E_kept_on_board";
    // The template argument registers the object under the base type, the one by which the folders
    // are looked up.
    ServiceLocator::put<StandardFolders>(std::make_shared<FixedStandardFolders>(root.toStdString()));
    const QString documents = QString::fromStdString(StandardFolders::instance().documents());
    // With the clock fixed, the name the export will choose is known beforehand, so its place can
    // be taken.
    const QString name = "Save_Work_Data_2026_12_16_07_05_"
        + QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count())
        + ".txt";
    // A folder of the file's name stands where the file would go.
    ASSERT_TRUE(QDir(documents).mkpath(name));
    ContainerLayoutScreen* screen = showHome();

    QFuture<bool> quit = screen->askToQuit();
    ASSERT_TRUE(answer("Yes"));
    ASSERT_TRUE(waitFor([&] { return dialogTitle() == "Error"; }));
    auto* content = topDialog()->findChild<WrappingLabel*>("dialogContent");
    ASSERT_NE(content, nullptr);
    // Only the start is compared, since the reason after the last colon comes from the failed
    // write and may differ between systems.
    EXPECT_TRUE(content->text().startsWith(
        "The work-data file cannot be written: Cannot write " + name + " in " + documents + ": "))
        << content->text().toStdString();
    expectWholeTextShown(content);
    ASSERT_TRUE(answer("ok"));
    EXPECT_FALSE(quit.isFinished());
    ServiceLocator::remove<Clock>();
}

TEST_F(HomeLifecycleTest, onlyTheNewestHomeScreenAnswersCloseRequests)
{
    ContainerLayoutScreen* first = showHome();
    first->startUp();
    auto* second = new ContainerLayoutScreen(true, false);
    // Both screens have run startUp() by the time of the close request, so the later one must have
    // taken over the handling.
    navigator.replaceAll(second);
    second->startUp();
    WindowCloseHandler::handleCloseRequest();
    ASSERT_TRUE(waitFor([&] { return second->quitQuestion() != nullptr; }));
    EXPECT_EQ(topDialog(), second->quitQuestion());
    // Answered so that the test doesn't end with the question open.
    ASSERT_TRUE(answer("No"));
}
