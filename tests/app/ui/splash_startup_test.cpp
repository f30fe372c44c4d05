/*
 * Runs the whole application start against a temporary home folder and checks which root widget it
 * hands back: the application, the error screen or the already-running screen. The backend is
 * played by a handler on a method channel, except in the last test, which registers the real
 * plug-in. A test sets up the backend, the lock or the folders first and then calls start, which
 * waits for the root. The backend call count and the absence of a ThemeController show that a
 * refused start stopped early.
 */
#include "ui/root_application_startup.h"

#include "common/accounts/connection_check.h"
#include "engine/method_call.h"
#include "engine/method_channel.h"
#include "engine/plugin_registrar.h"
#include "kit/dialogs/toast.h"
#include "logic/info/theme_controller.h"
#include "platform/core/instance_lock.h"
#include "platform/doubles/fake_connectivity_client.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/key_value_box.h"
#include "platform/settings/keys/key_value_box_keys.h"
#include "platform_base/exit_status.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "plugins/firebase_core/firebase_core_plugin.h"
#include "support/fake_close_plugin.h"
#include "support/file_mode.h"
#include "support/queued_events.h"
#include "support/read_only_folder.h"
#include "support/second_copy.h"
#include "support/temp_folder.h"
#include "support/top_dialog.h"
#include "ui/root_application.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

// Answers the backend's start; counts how often it was asked.
int backendStarts = 0;

// The handler outlives this call, so it holds its own copy of succeed. Both answers are counted,
// since the counter is about being asked and not about success.
void answerBackend(bool succeed)
{
    engine::MethodChannel("vantrel/firebase_core")
        .setMethodCallHandler([succeed](const engine::MethodCall&, std::shared_ptr<engine::MethodResult> result) {
            ++backendStarts;
            if (succeed)
                result->success(engine::Json::object());
            else
                result->error("core/not-initialized", "the backend options are invalid");
        });
}

class StartupTest : public ::testing::Test {
protected:
    // The locator is emptied before the folders, the settings and the connectivity double go in,
    // so nothing from an earlier test is picked up. The theme is stored before the start, which
    // gives it a value to load.
    void SetUp() override
    {
        ServiceLocator::reset();
        ServiceLocator::put(std::make_shared<FixedStandardFolders>(folder.path().toStdString()));
        // No backend plug-in answers unless the test sets one: an earlier test may have left its own.
        engine::MethodChannel("vantrel/firebase_core").setMethodCallHandler(nullptr);
        backendStarts = 0;
        box = std::make_shared<JsonFileStore>();
        box->setString(KeyValueBoxKeys::themeMode, "dark");
        ServiceLocator::put(std::make_shared<KeyValueBox>(box));
        ServiceLocator::put(std::make_shared<FakeConnectivityClient>());
    }
    // Open dialogs are finished before the root is deleted, and the root goes before the services
    // that its widgets may still use. Deleting a null root, after a start that never delivered
    // one, does nothing.
    void TearDown() override
    {
        finishAllDialogs();
        delete root;
        engine::MethodChannel("vantrel/firebase_core").setMethodCallHandler(nullptr);
        ServiceLocator::remove<ConnectivityClient>();
        ServiceLocator::reset();
    }

    // The start hands over its root through a callback that may come later, so this waits up to
    // two seconds and returns null if none comes. The wait looks only at root: a second start in
    // one test needs root set to null first, or the old widget would end the wait at once.
    QWidget* start()
    {
        startApplication([this](QWidget* r) { root = r; });
        EXPECT_TRUE(QTest::qWaitFor([this] { return root != nullptr; }, 2000));
        return root;
    }

    TempFolder folder;
    std::shared_ptr<JsonFileStore> box;
    // Owned by the fixture, which deletes it in TearDown; a test that deletes it earlier must set
    // it to null.
    QWidget* root = nullptr;
};

} // namespace

TEST_F(StartupTest, runsTheRootWithTheStoredThemeAndTheSplashFirst)
{
    answerBackend(true);
    auto* app = qobject_cast<RootApplication*>(start());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(ThemeController::to().themeMode.get(), ThemeMode::dark) << "loaded before the first frame";
    EXPECT_EQ(app->navigator()->current()->objectName(), "SplashScreen");
    EXPECT_TRUE(app->connectionCheck()->isWatching());
    // Looked up from the page itself, the connection check must be the very one the application
    // holds.
    EXPECT_EQ(ConnectionCheck::of(app->navigator()->current()), app->connectionCheck());
    // Lightness runs from 0 to 255, so below 128 the window colour is in the dark half, as the
    // stored theme asks.
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 128);
}

TEST_F(StartupTest, aBackendThatFailsToStartShowsAnErrorScreen)
{
    answerBackend(false);
    QWidget* shown = start();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), "RootApplicationErrorScreen");
    auto* text = shown->findChild<QLabel*>("startupErrorText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains("the backend options are invalid"));
    // The controller is absent because the start ended at the failed backend, before the theme was
    // set up.
    EXPECT_FALSE(ServiceLocator::isRegistered<ThemeController>());
}

TEST_F(StartupTest, aMissingBackendPlugInAlsoShowsTheErrorScreen)
{
    // SetUp cleared the channel's handler and none is set here, so the request finds nobody to
    // answer it.
    EXPECT_EQ(start()->objectName(), "RootApplicationErrorScreen");
}

TEST_F(StartupTest, aSecondCopyOnTheSameHomeFolderSaysSoStartsNothingAndQuits)
{
    FakeClosePlugin closer;
    answerBackend(true);
    const std::string support = StandardFolders::instance().applicationSupport();
    // Plays the copy that was there first. The line "held" is awaited before the start, since
    // otherwise the two could race for the lock and the application might win it.
    SecondCopy firstCopy({ "lock", QString::fromStdString(support) });
    ASSERT_EQ(firstCopy.nextLine(), "held");

    QWidget* shown = start();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), "AlreadyRunningScreen");
    QWidget* dialog = topDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "alreadyRunningDialog");
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Vantrel is already running"));
    EXPECT_EQ(
        texts.filter("The lock is the file " + QString::fromStdString(InstanceLock::lockFilePath(support))).size(), 1)
        << texts.join(" | ").toStdString();
    // Lets anything still queued run, so that a backend start merely put off would be counted
    // before the check for zero.
    runQueuedEvents();
    EXPECT_EQ(backendStarts, 0) << "a second copy starts no backend";
    EXPECT_FALSE(ServiceLocator::isRegistered<ThemeController>());

    const auto buttons = dialog->findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.front()->text(), "Quit");
    buttons.front()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closer.closes == 1; }, 1000));
    // The program ends with a status that says it did not run.
    EXPECT_EQ(exit_status::current(), exit_status::refusedStart);
    // The status belongs to the whole test program, so it is put back to keep this refusal from
    // becoming the result of the test run.
    exit_status::set(exit_status::ranAndEnded);
}

TEST_F(StartupTest, theFirstCopyHoldsTheHomeFoldersLockForTheRun)
{
    answerBackend(true);
    ASSERT_NE(qobject_cast<RootApplication*>(start()), nullptr);
    const std::string support = StandardFolders::instance().applicationSupport();
    // The roles are the other way round here: the application has started and holds the lock, so
    // the helper's attempt must report another copy.
    SecondCopy secondCopy({ "lock", QString::fromStdString(support) });
    EXPECT_EQ(secondCopy.nextLine(), "anotherCopy");
}

// A folder in the lock file's place is no lock: the program starts, says what the path is and leaves it.
TEST_F(StartupTest, aFolderInTheLockFilesPlaceLetsTheProgramStartAndIsNamed)
{
    answerBackend(true);
    const QString lockFile
        = QString::fromStdString(InstanceLock::lockFilePath(StandardFolders::instance().applicationSupport()));
    ASSERT_TRUE(QDir().mkpath(lockFile));
    ASSERT_NE(qobject_cast<RootApplication*>(start()), nullptr);
    const QString told = "Vantrel does not use " + lockFile + " as its lock: it is a folder";
    // The message may appear some time after the root, hence the wait. The filter accepts a toast
    // that contains the text, so words may follow it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Toast::shownMessages().filter(told).isEmpty(); }, 5000))
        << Toast::shownMessages().join(" | ").toStdString();
    EXPECT_TRUE(QFileInfo(lockFile).isDir());
}

// Narrowing takes rights away and never gives one: a data folder the user made read-only stays so.
TEST_F(StartupTest, aDataFolderTheUserMadeReadOnlyKeepsItsModeAndTheProgramStarts)
{
    answerBackend(true);
    const std::string support = StandardFolders::instance().applicationSupport();
    // Owner read and search rights without write. The call succeeds only on a folder that already
    // exists. After the check the mode is set to 0700 again, so that the temporary folder can be
    // cleared away.
    ASSERT_EQ(::chmod(support.c_str(), 0500), 0);
    EXPECT_NE(qobject_cast<RootApplication*>(start()), nullptr);
    EXPECT_EQ(fileMode(QString::fromStdString(support)), 0500u);
    ::chmod(support.c_str(), 0700);
}

TEST_F(StartupTest, aDataFolderThatCannotBeWrittenIsToldAtStartAndNoOtherCopyIsClaimed)
{
    answerBackend(true);
    const QString support = QString::fromStdString(StandardFolders::instance().applicationSupport());
    const ReadOnlyFolder readOnly(support);
    auto* app = qobject_cast<RootApplication*>(start());
    ASSERT_NE(app, nullptr) << "the start does not take the folder for another copy's";
    const QString told = "Nothing can be saved: Vantrel cannot write in its data folder " + support;
    // Here the toast must equal the text exactly, including the folder at its end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Toast::shownMessages().contains(told); }, 5000))
        << Toast::shownMessages().join(" | ").toStdString();
}

// A data folder that cannot be used is told with its cause, not taken for another running copy.
TEST_F(StartupTest, aDataFolderThatCannotBeMadeOrIsADanglingLinkStopsTheStartWithItsCause)
{
    // Each case pairs one way to spoil the data folder with a piece of text that only its own
    // cause should produce.
    const struct {
        const char* what;
        bool dangling; // else the home folder is read-only
        QString told;
    } cases[] = {
        { "a link to a folder that is gone", true, "it is a symbolic link to" },
        { "a home folder that cannot be written", false, "Vantrel cannot create its data folder" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh home for each turn keeps the link of the first case out of the second. It is
        // declared before readOnly, so the write protection ends before the folder is removed.
        TempFolder home;
        const QString support = home.file("Support");
        if (c.dangling) {
            // The target "gone" is never created, so the link exists but leads nowhere.
            ASSERT_TRUE(QFile::link(home.file("gone"), support));
        }
        // Stays empty in the link case, where the home folder must remain writable and the link
        // alone is to blame.
        std::optional<ReadOnlyFolder> readOnly;
        if (!c.dangling)
            readOnly.emplace(home.path());
        // Takes the place of the folders from SetUp, so the start works in this turn's home.
        ServiceLocator::put(std::make_shared<FixedStandardFolders>(home.path().toStdString()));
        answerBackend(true);
        backendStarts = 0;
        QWidget* shown = start();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->objectName(), "RootApplicationErrorScreen");
        auto* text = shown->findChild<QLabel*>("startupErrorText");
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->text().contains(c.told)) << text->text().toStdString();
        EXPECT_TRUE(text->text().contains(support)) << "names the folder";
        // The cause is the folder, so the text must not send the user to the account service's
        // settings.
        EXPECT_FALSE(text->text().contains("account service"));
        EXPECT_EQ(topDialog(), nullptr) << "no question that another copy runs";
        runQueuedEvents();
        EXPECT_EQ(backendStarts, 0);
        // Each turn starts the application anew, and start would return at once with the old
        // screen if root still pointed to it.
        delete root;
        root = nullptr;
    }
}

// The embedded service's accounts file leads round in a circle: the start stops and says so, naming the
// file, instead of going on to a remembered sign-in without it; the links stay as they are.
TEST_F(StartupTest, anAccountsFileInACircleOfLinksStopsTheStartWithTheFileAndWhy)
{
    // The real plug-in takes over the channel that SetUp cleared, because the account file is
    // examined on its side of the call.
    engine::PluginRegistrar core(nullptr, "firebase_core");
    FirebaseCorePluginRegisterWithRegistrar(core);
    const QString accounts
        = QString::fromStdString(StandardFolders::instance().applicationSupport()) + "/local_accounts.db";
    // The second argument is the link and the first its target, so the three calls give
    // local_accounts.db to .2, .2 to .3, and .3 back to local_accounts.db. No regular file is ever
    // reached.
    ASSERT_TRUE(QFile::link(accounts + ".2", accounts));
    ASSERT_TRUE(QFile::link(accounts + ".3", accounts + ".2"));
    ASSERT_TRUE(QFile::link(accounts, accounts + ".3"));

    QWidget* shown = start();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), "RootApplicationErrorScreen");
    auto* text = shown->findChild<QLabel*>("startupErrorText");
    ASSERT_NE(text, nullptr);
    // The cause and the full path must come first, closed by a blank line; further text may
    // follow.
    EXPECT_TRUE(text->text().startsWith(
        "The account file " + accounts + " cannot be used: its symbolic links lead round in a circle\n\n"))
        << text->text().toStdString();
    EXPECT_FALSE(text->text().contains("backend settings")) << "no setting of the account service is wrong";
    EXPECT_FALSE(ServiceLocator::isRegistered<ThemeController>());
    // The first link still leads to .2, so the failed start has not replaced it with a new file.
    EXPECT_EQ(QFileInfo(accounts).symLinkTarget(), accounts + ".2");
}
