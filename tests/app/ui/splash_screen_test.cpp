/*
 * Checks where the splash screen leads once its delay is over: to sign-in, to home, or to a dialog
 * about a store that is damaged or read-only. The fixture points the standard folders at a
 * temporary folder, registers a scripted account and replaces both target pages with labels whose
 * object names tell which route was taken. A test first sets the account and prepares the files,
 * then pushes the splash, since the splash works from what it finds. The store is checked before
 * the account is reloaded, so the reload count shows how far the splash got.
 */
#include "platform_base/service_locator.h"
#include "ui/splash_screen.h"

#include "common/accounts/account_state.h"
#include "common/store/sql_helper_voyage.h"
#include "kit/dialogs/navigator.h"
#include "models/voyage_model.h"
#include "platform_base/standard_folders.h"
#include "ship/database/database_helper.h"
#include "support/fake_close_plugin.h"
#include "support/queued_events.h"
#include "support/file_mode.h"
#include "support/read_only_folder.h"
#include "support/temp_folder.h"
#include "support/top_dialog.h"
#include "ui/splash_routes.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPromise>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// An account whose answers the test sets through public fields before the splash runs. It starts
// with no user and with a reload that succeeds and changes nothing.
class ScriptedAccountState final : public AccountState {
public:
    std::optional<User> user;
    bool failReload = false;
    bool verifyOnReload = false;
    int reloads = 0;

    std::optional<User> currentUser() const override { return user; }
    QFuture<void> reload() override
    {
        // Counted before the outcome is decided, so a failed reload counts too. The user is
        // changed before the failure check, which means that with both flags set the account
        // becomes verified and the reload still fails.
        ++reloads;
        if (verifyOnReload && user)
            user->isEmailVerified = true;
        if (failReload)
            return QtFuture::makeExceptionalFuture(std::make_exception_ptr(std::runtime_error("network error")));
        return QtFuture::makeReadyFuture();
    }
    void listenAuthState(AuthStateListener) override { }
};

class SplashScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceLocator::put(std::make_shared<FixedStandardFolders>(folder.path().toStdString()));
        accounts = std::make_shared<ScriptedAccountState>();
        ServiceLocator::put(accounts);
        SplashRoutes::setLoginScreen([] { return named("login"); });
        // The two flags end up in the name as 0 or 1, so "home 0 0" proves both the page and its
        // arguments.
        SplashRoutes::setHomeScreen(
            [](bool skip, bool invite) { return named(QStringLiteral("home %1 %2").arg(skip).arg(invite)); });
    }
    // Dialogs are finished and the database is closed while the temporary folder still exists,
    // because members are destroyed only after TearDown. Waiting for the close keeps the file from
    // being in use when its folder goes. The routes are static and would otherwise reach into the
    // next test.
    void TearDown() override
    {
        ServiceLocator::remove<AccountState>();
        SplashRoutes::setLoginScreen(nullptr);
        SplashRoutes::setHomeScreen(nullptr);
        finishAllDialogs();
        SqlHelperVoyage::closeDatabase().waitForFinished();
        ServiceLocator::remove<StandardFolders>();
    }

    static QWidget* named(const QString& name)
    {
        auto* w = new QLabel(name);
        w->setObjectName(name);
        return w;
    }

    QString routedTo()
    {
        // Waits until something other than the splash is on top. A depth of 1 then shows that the
        // splash was replaced and not covered. After a timeout the name returned is still
        // "SplashScreen", so the caller's comparison fails as well.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return navigator.current() && navigator.current()->objectName() != "SplashScreen"; }, 2000));
        EXPECT_EQ(navigator.depth(), 1) << "the new page is the only one";
        return navigator.current()->objectName();
    }

    QString storeFolder() const { return folder.file("Support/PelorixDB"); }
    QString storePath() const { return storeFolder() + "/container_data6.db"; }

    // The store's dialog once the splash has checked the store, or nullptr.
    QWidget* storeDialog()
    {
        // A different dialog on top also gives nullptr, so callers need only one assertion.
        if (!QTest::qWaitFor([] { return topDialog() != nullptr; }, 5000))
            return nullptr;
        QWidget* dialog = topDialog();
        return dialog && dialog->objectName() == "storeProblemDialog" ? dialog : nullptr;
    }
    static QStringList texts(QWidget* dialog)
    {
        QStringList found;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            found << label->text();
        return found;
    }
    static QStringList buttons(QWidget* dialog)
    {
        QStringList found;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            found << button->text();
        return found;
    }
    static void press(QWidget* dialog, const QString& caption)
    {
        // Returns as soon as the first match is clicked, since the click may close the dialog
        // whose buttons the loop is going through. A missing caption is reported as a failure and
        // nothing is clicked.
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->text() == caption)
                return button->click();
        ADD_FAILURE() << "no button " << caption.toStdString();
    }

    // Declared first and so destroyed last: the navigator and its pages are gone before the folder
    // is removed.
    TempFolder folder;
    std::shared_ptr<ScriptedAccountState> accounts;
    Navigator navigator;
};

} // namespace

TEST_F(SplashScreenTest, goesToSignInWhenNoAccountIsSignedIn)
{
    navigator.push(new SplashScreen);
    EXPECT_EQ(routedTo(), "login");
}

TEST_F(SplashScreenTest, goesHomeWithBothFlagsOffForAVerifiedAccount)
{
    accounts->user = AccountState::User { "u1", "a@b.c", true };
    navigator.push(new SplashScreen);
    EXPECT_EQ(routedTo(), "home 0 0");
}

TEST_F(SplashScreenTest, goesToSignInForAnUnverifiedAccount)
{
    accounts->user = AccountState::User { "u1", "a@b.c", false };
    navigator.push(new SplashScreen);
    EXPECT_EQ(routedTo(), "login");
}

TEST_F(SplashScreenTest, aFailedReloadStillLetsARememberedVerifiedSignInThrough)
{
    // The account was verified before the reload, and the failed reload leaves it unchanged, so
    // being offline does not sign the user out.
    accounts->user = AccountState::User { "u1", "a@b.c", true };
    accounts->failReload = true;
    navigator.push(new SplashScreen);
    EXPECT_EQ(routedTo(), "home 0 0");
}

TEST_F(SplashScreenTest, decidesOnTheUserAsTheReloadLeftIt)
{
    // Starts unverified and turns verified only during the reload; a splash that had kept the
    // earlier user would go to "login".
    accounts->user = AccountState::User { "u1", "a@b.c", false };
    accounts->verifyOnReload = true;
    navigator.push(new SplashScreen);
    EXPECT_EQ(routedTo(), "home 0 0");
}

TEST_F(SplashScreenTest, waitsItsDelayAndDoesNothingOnceGone)
{
    navigator.push(named("below"));
    navigator.push(new SplashScreen);
    EXPECT_EQ(navigator.current()->objectName(), "SplashScreen") << "it routes after its delay, not at once";
    // Removes the splash while its delay is still running. After the delay has safely passed, the
    // page below is unchanged and no reload was asked for, so the timer had no effect on a removed
    // screen.
    navigator.pop();
    ASSERT_TRUE(waitPastTimersOf(SplashScreen::delayMs));
    EXPECT_EQ(navigator.current()->objectName(), "below");
    EXPECT_EQ(accounts->reloads, 0);
}

TEST_F(SplashScreenTest, aDamagedStoreIsToldAndQuitClosesTheWindowWithTheFileUntouched)
{
    FakeClosePlugin closer;
    QDir().mkpath(storeFolder());
    const QByteArray garbage(4096, '\x5a');
    {
        // The inner block closes the file, so the bytes are on disk before the splash opens it.
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    accounts->user = AccountState::User { "u1", "a@b.c", true };
    navigator.push(new SplashScreen);

    QWidget* dialog = storeDialog();
    ASSERT_NE(dialog, nullptr);
    const QString text = texts(dialog).join("\n");
    EXPECT_TRUE(text.contains("The data store cannot be used"));
    EXPECT_TRUE(text.contains("The data store is damaged (file is not a database)"));
    EXPECT_TRUE(text.contains(storePath()));
    EXPECT_EQ(buttons(dialog), QStringList { "Quit" }) << "a damaged store is not safe to go on with";

    press(dialog, "Quit");
    EXPECT_TRUE(QTest::qWaitFor([&] { return closer.closes == 1; }, 1000));
    EXPECT_EQ(navigator.current()->objectName(), "SplashScreen");
    // No reload shows that a damaged store stops the splash before the account is looked at, even
    // though this account could go home.
    EXPECT_EQ(accounts->reloads, 0);
    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage);
}

TEST_F(SplashScreenTest, aReadOnlyStoreCanBeUsedWithoutSaving)
{
    // Makes a real store with one voyage and closes it, so that the splash has to open it afresh
    // under the read-only folder. The folder can be locked only after the store was written.
    SqlHelperVoyage::createVoyage("042E", "NLRTM", "SGSIN", "01-03-2024", "Aster", "9300001").waitForFinished();
    SqlHelperVoyage::closeDatabase().waitForFinished();
    ReadOnlyFolder readOnly(storeFolder());
    accounts->user = AccountState::User { "u1", "a@b.c", true };
    navigator.push(new SplashScreen);

    QWidget* dialog = storeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(texts(dialog).join("\n").contains("can be read but not written"));
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(buttons(dialog), (QStringList { "Quit", "Continue without saving" }));
    press(dialog, "Continue without saving");

    EXPECT_EQ(routedTo(), "home 0 0");
    // Reading still gives the one stored voyage, while the deletion fails with the database's own
    // exception, which waitForFinished passes on.
    EXPECT_EQ(SqlHelperVoyage::getVoyageDataFromVoyageNo("042E").result().size(), 1u);
    EXPECT_THROW(SqlHelperVoyage::deleteVoyage().waitForFinished(), SQLite::Exception);
}

// A patrol store left with the ordinary mode by an earlier version is the user's alone once the
// program has started, before anything opens the patrol module.
TEST_F(SplashScreenTest, thePatrolStoreIsNarrowedAtStartBeforeThePatrolModuleOpensIt)
{
    const QString patrolStore = QString::fromStdString(ship::DatabaseHelper::databasePath());
    // Guards the user's own data: the test writes to this path, so it must lie inside the
    // temporary folder.
    ASSERT_TRUE(patrolStore.startsWith(folder.path()));
    QDir().mkpath(QFileInfo(patrolStore).path());
    const QByteArray content("kept as it is");
    {
        QFile file(patrolStore);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Sets the mode explicitly, as the mode of a newly made file depends on the umask. The later
    // 0600 is then a change the splash must have made.
    ASSERT_EQ(::chmod(patrolStore.toLocal8Bit().constData(), 0644), 0);
    navigator.push(new SplashScreen);

    EXPECT_EQ(routedTo(), "login");
    EXPECT_EQ(fileMode(patrolStore), 0600);
    QFile file(patrolStore);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content) << "only narrowed, not opened as a store";
}
