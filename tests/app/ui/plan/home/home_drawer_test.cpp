/*
 * Opens the home screen, clicks the tiles of its drawer and checks what a user would notice: the
 * page on top, a toast, a dialog or a link handed to the opener. HomeDrawerTest supplies online
 * accounts and a stub login page, InstallationWalk repeats its checks with no addresses and with
 * all of them, and FailingLinks uses an opener that refuses. Much of the setup lives in
 * process-wide places such as ServiceLocator, LinkSettings, HomeRoutes and PreferencesStore, so
 * the fixtures undo their own share in TearDown. Pages and toasts can arrive through the event
 * loop, hence the many waits.
 */
#include "home_screen_fixture.h"

#include "app/ui/accounts/account_screen_fixture.h"
#include "kit/widgets/collapsible_section.h"
#include "logic/info/theme_controller.h"
#include "platform/doubles/fake_connectivity_client.h"
#include "platform/doubles/fake_url_launcher.h"
#include "platform/services/firestore_client.h"
#include "platform/services/update_prompt.h"
#include "platform/settings/keys/sign_in_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "platform/settings/link_settings.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"
#include "support/themed_look.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"
#include "ui/accounts/account_form_parts.h"
#include "ui/info/app_update_screen.h"
#include "ui/info/contact_us_screen.h"
#include "ui/info/how_to_use_screen.h"
#include "ui/info/info_screens_routes.h"
#include "ui/info/privacy_policy_screen.h"
#include "ui/plan/home/main_drawer.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>

// Base for the other two fixtures in the document, which call its SetUp first and add their own
// services afterwards. Tests that need an account call signIn() themselves; a plain showHome()
// here runs with nobody's record loaded.
class HomeDrawerTest : public HomeScreenFixture {
protected:
    void SetUp() override
    {
        // The inherited part has to be ready first, because the account setup below is given the
        // inherited navigator.
        HomeScreenFixture::SetUp();
        startOnlineAccounts(navigator, connectivity, connection, patrolCleanups);
        // A bare label replaces the login page. Its object name carries the text that the logout
        // and deletion tests wait for through topName(), so the two must stay equal.
        SplashRoutes::setLoginScreen([] {
            auto* page = new QLabel("login");
            page->setObjectName("LoginScreen");
            return page;
        });
    }
    void TearDown() override
    {
        // These hooks are static and outlive the test object. Left in place, the next test in the
        // process would still get this fixture's login page and patrol cleaner.
        SplashRoutes::setLoginScreen(nullptr);
        AccountFormParts::setPatrolCleaner(nullptr);
        HomeScreenFixture::TearDown();
    }

    // A signed-in account with its "UserData" record.
    std::string signIn(const std::string& email)
    {
        // Signing up also leaves the new account signed in, which is why the uid can be read from
        // getUser() right after. The awaited result is an optional error, so std::nullopt means
        // success. The deletion test signs in again with the same password, so a change here must
        // be repeated there.
        AuthenticationHelper auth;
        EXPECT_EQ(backend_test::awaitFuture(auth.signUp(email, "Secret123!")), std::nullopt);
        const std::string uid = auth.getUser()->uid;
        LoginUserDetail record;
        record.userId = uid;
        record.email = email;
        record.name = "Ana Officer";
        backend_test::awaitFuture(UserDataCollection::addUserData(record));
        return uid;
    }

    // Members are destroyed in reverse order of declaration, so the connection check goes before
    // the connectivity object it was started with. Keep this order when adding members.
    QuietConnectivity connectivity;
    std::unique_ptr<ConnectionCheck> connection;
    // Gains one entry for each run of the patrol cleaner, so its size tells how often the patrols
    // were cleaned. It must be cleared between cases that share one test.
    std::vector<bool> patrolCleanups;
};

TEST_F(HomeDrawerTest, listsTheNineteenTilesAndPushesTheirScreensWithTheDrawerLeftOpen)
{
    EXPECT_EQ(MainDrawer::tileTitles().size(), 19);
    EXPECT_EQ(MainDrawer::tileTitles().front(), "Temperature reports");
    EXPECT_EQ(MainDrawer::tileTitles().back(), "Logout");
    ContainerLayoutScreen* screen = showHome();
    MainDrawer* drawer = screen->drawer();
    drawer->open();
    // No record yet: empty header and an empty version.
    EXPECT_EQ(drawer->findChild<QLabel*>("drawerFooter")->text(), "Version :  ()");

    // Tile title on the left, name of the page it pushes on the right. These are thirteen of the
    // nineteen tiles; the profile and theme tiles go through the home routes and are covered by
    // the next test.
    const std::pair<const char*, const char*> pushes[] = {
        { "Temperature reports", "ReportListScreen" },
        { "Repair report summary", "RepairReportSummaryScreen" },
        { "Reefer spares inventory", "ReeferInventoryScreen" },
        { "Export Import Data", "ExportImportAllDataScreen" },
        { "Sync temp & spares", "SyncTempDataScreen" },
        { "Download file formats", "DownloadFileFormatScreen" },
        { "Onboard NFC Patrols", "HomeScreen" },
        { "Settings", "SettingsScreen" },
        { "Instructions for use", "HowToUseScreen" },
        { "Privacy Policy", "PrivacyPolicyScreen" },
        { "Terms and Conditions", "TermsAndConditionScreen" },
        { "Contact us", "ContactUsScreen" },
        { "App Update", "AppUpdateScreen" },
    };
    for (const auto& [title, page] : pushes) {
        drawer->tile(title)->click();
        // The init-capture gives the lambda its own name for the structured binding, since some
        // older compilers refuse to capture a binding directly.
        ASSERT_TRUE(waitFor([&, &page = page] { return topName() == page; })) << title;
        navigator.pop();
        // The drawer is examined only once home is on top again, so the check is about the state a
        // returning user meets and not about one in the middle of the pop.
        ASSERT_TRUE(waitFor([&] { return topName() == "ContainerLayoutScreen"; }));
        EXPECT_TRUE(drawer->isOpen()) << title;
    }
}

TEST_F(HomeDrawerTest, theProfileAndThemeTilesOpenThroughTheHomeRoutesAndTheProfileOnlyWithTheRecord)
{
    ContainerLayoutScreen* screen = showHome();
    MainDrawer* drawer = screen->drawer();
    drawer->open();
    // Without a user record the tile answers with a toast and opens no route, so the list of
    // opened routes must stay empty.
    drawer->tile("Update profile")->click();
    EXPECT_EQ(Toast::currentMessage(), "Your profile has not been loaded yet");
    EXPECT_TRUE(opened.empty());

    LoginUserDetail user;
    user.email = "mate@ship.test";
    // Puts the record straight into the screen's session, so the profile tile can be tested
    // without any account being signed in.
    HomeStateTestSeam::session(screen->state()).takeUserRecord(user);
    const std::pair<const char*, HomeTarget> tiles[] = {
        { "Update profile", HomeTarget::ProfileScreen },
        { "App Theme", HomeTarget::AppModeScreen },
    };
    for (const auto& [title, target] : tiles) {
        // Emptied before each click so that a size of 1 afterwards proves this click opened
        // exactly one route.
        opened.clear();
        drawer->tile(title)->click();
        ASSERT_TRUE(waitFor([&, target = target] { return topName() == HomeRoutes::nameOf(target); })) << title;
        ASSERT_EQ(opened.size(), 1u) << title;
        EXPECT_EQ(opened.front().target, target) << title;
        // Only the profile route is expected to carry the user. The ASSERT comes before the
        // dereference because reading an empty value would be undefined.
        if (target == HomeTarget::ProfileScreen) {
            ASSERT_TRUE(opened.front().arguments.user);
            EXPECT_EQ(opened.front().arguments.user->email, "mate@ship.test");
        }
        navigator.pop();
        ASSERT_TRUE(waitFor([&] { return topName() == "ContainerLayoutScreen"; }));
    }
}

// However short the window (made so while the drawer is open, too) and whichever tiles show, the list
// scrolls far enough for its last tile, "Logout", to stand whole above the version footer in the window.
TEST_F(HomeDrawerTest, theLastTileScrollsWholeIntoViewAboveTheFooter)
{
    // Every tile shown: the two pages' addresses are set.
    HomeRoutes::setLink(HomeRoutes::Link::DesktopDownloadPage, "https://vantrel.test/desktop");
    HomeRoutes::setLink(HomeRoutes::Link::StoreReviewPage, "https://vantrel.test/review");
    ContainerLayoutScreen* screen = showHome();
    MainDrawer* drawer = screen->drawer();
    // Three cases open the drawer at the final height. The fourth opens it at 800 and shrinks the
    // window to 560 with the drawer already showing, which exercises the layout's answer to a
    // resize.
    const struct {
        bool dark;
        int height;
        bool resizedWhileOpen;
    } cases[] = { { false, 720, false }, { true, 600, false }, { false, 480, false }, { false, 560, true } };
    for (const auto& [dark, height, resizedWhileOpen] : cases) {
        SCOPED_TRACE(height);
        applyLook(dark);
        navigator.resize(1280, resizedWhileOpen ? 800 : height);
        drawer->open();
        runQueuedEvents();
        // Changes the size only in the case resized while open; for the others the window already
        // has this height. The queued events must run afterwards, or the scroll range read below
        // could still belong to the old layout.
        navigator.resize(1280, height);
        runQueuedEvents();
        auto* list = drawer->findChild<QScrollArea*>();
        ASSERT_TRUE(list);
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        runQueuedEvents();
        QPushButton* logout = drawer->tile("Logout");
        const QWidget* footer = drawer->findChild<QLabel*>("drawerFooter");
        // Tile and viewport sit at different depths of the widget tree, so both are mapped into
        // the drawer's coordinates before they are compared.
        const QRect tile(logout->mapTo(drawer, QPoint(0, 0)), logout->size());
        const QRect shown(list->viewport()->mapTo(drawer, QPoint(0, 0)), list->viewport()->size());
        EXPECT_TRUE(shown.contains(tile)) << "tile " << tile.top() << ".." << tile.bottom() << ", list shows "
                                          << shown.top() << ".." << shown.bottom();
        // QRect::bottom() is the last row inside the rectangle, top + height - 1. A tile at 100
        // with height 40 ends at 139, so a footer starting at 140 passes and one starting at 139
        // fails.
        EXPECT_LT(tile.bottom(), footer->mapTo(drawer, QPoint(0, 0)).y());
        // Measured against the window and not the drawer: a drawer taller than the window could
        // satisfy the checks above while its footer lies below the visible edge.
        const QRect footerInWindow(footer->mapTo(&navigator, QPoint(0, 0)), footer->size());
        EXPECT_TRUE(navigator.rect().contains(footerInWindow)) << "footer down to " << footerInWindow.bottom();
        // childAt() returns the topmost visible child at that point, so a widget covering the
        // middle of the tile would be returned in its place.
        EXPECT_EQ(drawer->childAt(tile.center()), logout) << "nothing lies over the tile";
        // (At 480 the list's first visible tile is cut by its edge, where the grab's check would read a
        // half arrow as a faint icon.)
        if (height != 480)
            grabInLook(&navigator, QStringLiteral("home_drawer_scrolled_to_logout_%1").arg(height), dark);
        drawer->close();
    }
    // The look and both page addresses are shared by the whole process, so they are put back for
    // the tests that follow.
    restoreSystemLook();
    HomeRoutes::setLink(HomeRoutes::Link::DesktopDownloadPage, {});
    HomeRoutes::setLink(HomeRoutes::Link::StoreReviewPage, {});
}

TEST_F(HomeDrawerTest, exportImportReloadsOnlyAfterAnImport)
{
    ContainerLayoutScreen* screen = showHome();
    // The loader is closed by hand so that, after the first visit, a visible loader could only
    // mean that a reload had started.
    screen->state().closeLoader();
    screen->drawer()->open();
    screen->drawer()->tile("Export Import Data")->click();
    ASSERT_TRUE(waitFor([&] { return topName() == "ExportImportAllDataScreen"; }));
    navigator.pop();
    runQueuedEvents();
    EXPECT_FALSE(screen->state().screenFlags().loaderVisible);

    // The row goes into the store behind the screen's back. The plan can show bay groups only if
    // the screen reads the store again, which makes them proof of the reload.
    SqlHelperVoyage::insertBaplieContainerTable(stowageRow("ABCU1234565", "010282", "SGSIN")).waitForFinished();
    screen->drawer()->tile("Export Import Data")->click();
    ASSERT_TRUE(waitFor([&] { return topName() == "ExportImportAllDataScreen"; }));
    // The page's result is what tells the two visits apart: the plain pop() above means nothing
    // was imported, while true reports an import and triggers the reload.
    navigator.pop(true);
    ASSERT_TRUE(waitFor([&] { return screen->state().plan().bayGroups.has_value(); }));
}

TEST_F(HomeDrawerTest, logoutKeepsOrClearsTheDataByTheLastSignedInAccount)
{
    // The data is cleared only when a last account is recorded and differs from the one signed in.
    // With "someone-else" stored, the ids differ, so the container table ends empty and one patrol
    // cleanup is recorded; with the same id or no record the row survives and no cleanup runs.
    struct Case {
        const char* name;
        std::optional<std::string> lastUserId; // "self" stands for the signed-in account
        bool cleared;
    };
    const Case cases[] = { { "same account", "self", false }, { "another account", "someone-else", true },
        { "no record", std::nullopt, false } };
    int account = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the previous case's home screen off the stack before the next account signs in.
        // The counter below then yields officer1 to officer3, so no case meets an account left by
        // an earlier one.
        navigator.replaceAll(new QLabel);
        const std::string uid = signIn("officer" + std::to_string(++account) + "@vantrel.test");
        if (c.lastUserId)
            PreferencesStore::instance().setString(
                PreferenceKeys::lastUserId, *c.lastUserId == "self" ? uid : *c.lastUserId);
        else
            PreferencesStore::instance().remove(PreferenceKeys::lastUserId);
        ContainerLayoutScreen* screen = showHome();
        loadPlan(screen, { stowageRow("ABCU1234565", "010282", "SGSIN") });
        // The vector is shared by all three cases. Without this, the cleanup of the second case
        // would still be counted in the third, which expects none.
        patrolCleanups.clear();
        screen->drawer()->logoutPopup();
        ASSERT_TRUE(answer("Ok"));
        ASSERT_TRUE(waitFor([&] { return topName() == "LoginScreen"; }));
        EXPECT_FALSE(AuthenticationHelper().getUser());
        EXPECT_EQ((*SqlHelperVoyage::getBaplieContainerTable().result()).empty(), c.cleared);
        EXPECT_EQ(patrolCleanups.size(), c.cleared ? 1u : 0u);
        // Two of the cases keep their row on purpose. It is removed here so that each case starts
        // from an empty table.
        SqlHelperVoyage::deleteBaplieContainer().waitForFinished();
    }
}

TEST_F(HomeDrawerTest, logoutAndDeletionOfflineNeedTheInternetOnlyWithTheHostedService)
{
    const QString hostedLogout = "If you logout, you will require internet access to login again.\nYou should save "
                                 "any ongoing report.\nDo you want to logout?";
    const QString embeddedLogout = "You should save any ongoing report.\nDo you want to logout?";
    const QString deletion = "Are you sure you want to delete account?";
    // The question is held by reference, so the three strings above must outlive this table.
    // Logout asks differently depending on the service, because only the hosted one needs the
    // internet to log in again; the deletion question is the same for both.
    const struct {
        bool hosted;
        bool logout;
        const QString& question;
    } cases[] = {
        { true, true, hostedLogout },
        { false, true, embeddedLogout },
        { true, false, deletion },
        { false, false, deletion },
    };
    connection->isOnline = false;
    int account = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hosted ? "hosted " : "embedded ") + (c.logout ? "logout" : "deletion"));
        // Lives for one pass of the loop. The hosted service is therefore gone again before the
        // embedded case that follows, and it is created before the account so that the sign-up
        // already runs with it.
        std::optional<HostedAccountService> service;
        if (c.hosted)
            service.emplace();
        navigator.replaceAll(new QLabel);
        signIn("offline" + std::to_string(++account) + "@vantrel.test");
        ContainerLayoutScreen* screen = showHome();
        if (c.logout)
            screen->drawer()->logoutPopup();
        else
            screen->drawer()->deleteAccountPopup();
        QWidget* question = topDialog();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->findChild<QLabel*>("dialogContent")->text(), c.question);
        ASSERT_TRUE(answer("Ok"));
        // Offline with the hosted service, "Ok" leads to the no-internet popup and the account
        // stays signed in. With the embedded one the action goes through without a connection and
        // ends at the login page.
        if (c.hosted) {
            ASSERT_TRUE(waitFor(
                [&] { return topDialog() && topDialog()->objectName() == "noInternetPopup"; }));
            EXPECT_TRUE(AuthenticationHelper().getUser());
            // The popup lies over the question, so it is finished first. The same question must
            // then be on top again, ready for another try, before it is closed as well.
            finishDialog(topDialog());
            EXPECT_EQ(topDialog(), question);
            finishDialog(question);
        } else {
            ASSERT_TRUE(waitFor([&] { return topName() == "LoginScreen"; }));
            EXPECT_FALSE(AuthenticationHelper().getUser());
        }
    }
}

TEST_F(HomeDrawerTest, accountDeletionRemovesTheAccountsOwnRecordThenTheLocalData)
{
    // Another account's record carrying the same e-mail must stay.
    AuthenticationHelper auth;
    // This account signs in with one address while its record carries the address of the account
    // to be deleted. A deletion that looked records up by e-mail would hit this one too; one that
    // goes by user id leaves it alone.
    EXPECT_EQ(backend_test::awaitFuture(auth.signUp("first@vantrel.test", "Secret123!")), std::nullopt);
    const std::string other = auth.getUser()->uid;
    LoginUserDetail stranger;
    stranger.userId = other;
    stranger.email = "shared@vantrel.test";
    backend_test::awaitFuture(UserDataCollection::addUserData(stranger));
    backend_test::awaitFuture(auth.signOut());
    signIn("shared@vantrel.test");
    PreferencesStore::instance().setString(PreferenceKeys::vesselName, "SILVER TERN");

    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, { stowageRow("ABCU1234565", "010282", "SGSIN") });
    screen->drawer()->deleteAccountPopup();
    ASSERT_TRUE(answer("Ok"));
    ASSERT_TRUE(waitFor([&] { return topName() == "LoginScreen"; }));
    EXPECT_FALSE(AuthenticationHelper().getUser());
    // The other account still finds its record.
    EXPECT_EQ(
        backend_test::awaitFuture(AuthenticationHelper().signIn("first@vantrel.test", "Secret123!")), std::nullopt);
    // Read while its owner is signed in, and looked up by the owner's uid, which is the key a
    // record is stored under.
    EXPECT_TRUE(backend_test::awaitFuture(FirestoreClient::get("UserData", other)).exists);
    backend_test::awaitFuture(AuthenticationHelper().signOut());
    EXPECT_FALSE(PreferencesStore::instance().containsKey(PreferenceKeys::vesselName));
    // Waited for, since the login page may already be on top while the local table is still being
    // emptied.
    ASSERT_TRUE(waitFor([] { return (*SqlHelperVoyage::getBaplieContainerTable().result()).empty(); }));
    EXPECT_EQ(patrolCleanups, (std::vector<bool> { true }));
    const auto refused = backend_test::awaitFuture(AuthenticationHelper().signIn("shared@vantrel.test", "Secret123!"));
    EXPECT_TRUE(refused.has_value());
}

TEST_F(HomeDrawerTest, aFailedDeletionChangesNothingLocalAndKeepsTheQuestion)
{
    signIn("stays@vantrel.test");
    PreferencesStore::instance().setString(PreferenceKeys::vesselName, "SILVER TERN");
    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, { stowageRow("ABCU1234565", "010282", "SGSIN") });
    // Signed out behind the screen's back: the service refuses the record's deletion.
    backend_test::awaitFuture(AuthenticationHelper().signOut());
    screen->drawer()->deleteAccountPopup();
    // The pointer is taken before answering, so the later comparison proves that this very dialog
    // stayed open and was not replaced by a new one.
    QWidget* question = topDialog();
    ASSERT_TRUE(answer("Ok"));
    ASSERT_TRUE(waitFor([&] { return !Toast::currentMessage().isEmpty(); }));
    EXPECT_EQ(topDialog(), question);
    EXPECT_EQ(PreferencesStore::instance().getString(PreferenceKeys::vesselName), "SILVER TERN");
    // The single row loaded above must still be there: local data may go only after the service
    // has accepted the deletion.
    EXPECT_EQ((*SqlHelperVoyage::getBaplieContainerTable().result()).size(), 1u);
    EXPECT_EQ(topName(), "ContainerLayoutScreen");
}

namespace {

// The installation as a new user meets it (no options file) and one with every address set.
struct Installation {
    const char* name;
    LinkSettings links;
};

// Tests below compare several of these texts literally, so a change here has to be repeated there.
// The update listing points at the local machine, which keeps the update check off the network.
LinkSettings fullLinks()
{
    LinkSettings links;
    links.supportMailbox = "support@vantrel.test";
    links.storeListingUrl = "https://store.vantrel.test/listing";
    links.reviewPageUrl = "https://store.vantrel.test/review";
    links.desktopDownloadUrl = "https://vantrel.test/desktop";
    links.firewallDocumentationUrl = "https://docs.vendor.test/firewall";
    links.updateListingUrl = "http://127.0.0.1:9/update.json";
    return links;
}

// The inherited fixture has no parameter of its own; WithParamInterface adds GetParam(), which
// each test uses to know which installation it runs with.
class InstallationWalk : public HomeDrawerTest, public ::testing::WithParamInterface<Installation> {
protected:
    void SetUp() override
    {
        HomeDrawerTest::SetUp();
        ServiceLocator::put<UrlLauncher>(launcher);
        ServiceLocator::put<ConnectivityClient>(network);
        ServiceLocator::put(std::make_shared<ThemeController>(themeBox)); // "App Theme" opens its chooser
        LinkSettings::setCurrent(GetParam().links);
        // Both addresses are emptied first, so a value found later can only have come from
        // installInfoScreens(). That call must stay after setCurrent(), because it works from the
        // current link settings.
        HomeRoutes::setLink(HomeRoutes::Link::DesktopDownloadPage, {});
        HomeRoutes::setLink(HomeRoutes::Link::StoreReviewPage, {});
        installInfoScreens(); // the real information screens, with this installation's addresses
    }
    void TearDown() override
    {
        HomeRoutes::setLink(HomeRoutes::Link::DesktopDownloadPage, {});
        HomeRoutes::setLink(HomeRoutes::Link::StoreReviewPage, {});
        LinkSettings::setCurrent({});
        AccountFormParts::setContactScreen(nullptr);
        AccountFormParts::setTermsScreen(nullptr);
        HomeDrawerTest::TearDown();
        // Services are removed after the inherited teardown, so that anything it takes down can
        // still look them up.
        ServiceLocator::remove<UrlLauncher>();
        ServiceLocator::remove<ConnectivityClient>();
        ServiceLocator::remove<ThemeController>();
    }

    // Judged by the mailbox alone, which is enough because the two installations have either every
    // address or none. An installation with only some of them would need a finer test here.
    bool fullySet() const { return !GetParam().links.supportMailbox.empty(); }

    // What a user could see change after a tap: a page, a dialog, a toast or a link handed over.
    struct Seen {
        QWidget* page;
        QWidget* dialog;
        QString toast;
        size_t links;
        // Page and dialog are compared by pointer, so a new page of the same kind counts as a
        // change. Links are compared by count, so opening the same address twice counts too,
        // whereas a toast repeating the text already shown does not.
        bool operator==(const Seen&) const = default;
    };
    Seen seen() const
    {
        return { navigator.current(), topDialog(), Toast::currentMessage(), launcher->launched.size() };
    }

    // The links a page offers (the guide's link labels, the invitation's link button).
    static QList<QWidget*> linksOn(QWidget* page)
    {
        // Picks out labels by their "guideLink" property, so a page's ordinary text labels are not
        // clicked.
        QList<QWidget*> links;
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->property("guideLink").toBool())
                links << label;
        return links;
    }

    JsonFileStore themeBox;
    // Shared with ServiceLocator. The test keeps its own handle to read what was launched while
    // the screens use the same object.
    std::shared_ptr<FakeUrlLauncher> launcher = std::make_shared<FakeUrlLauncher>();
    std::shared_ptr<FakeConnectivityClient> network = std::make_shared<FakeConnectivityClient>();
};

} // namespace

TEST_P(InstallationWalk, everyTileShownAndEveryLinkOnItsPagesDoesSomethingTheUserSees)
{
    ContainerLayoutScreen* screen = showHome();
    MainDrawer* drawer = screen->drawer();
    drawer->open();
    EXPECT_EQ(drawer->tile("Get the windows desktop app")->isVisibleTo(drawer), fullySet());
    EXPECT_EQ(drawer->tile("Rate us")->isVisibleTo(drawer), fullySet());

    for (const QString& title : MainDrawer::tileTitles()) {
        QPushButton* tile = drawer->tile(title);
        if (!tile->isVisibleTo(drawer))
            continue;
        // Taken anew for each tile, so what an earlier tile left behind, such as its toast, is
        // part of the baseline and cannot pass for an effect of this click.
        const Seen before = seen();
        tile->click();
        ASSERT_TRUE(waitFor([&] { return !(seen() == before); }, 3000)) << title.toStdString() << " does nothing";
        // Every link a pushed page offers hands its address over.
        QWidget* page = navigator.current();
        if (page != before.page) {
            // Folded sections are opened first, because a link hidden inside one could not be
            // reached by a user's click.
            for (auto* section : page->findChildren<CollapsibleSection*>())
                section->setExpanded(true);
            for (QWidget* link : linksOn(page)) {
                const size_t links = launcher->launched.size();
                QTest::mouseClick(link, Qt::LeftButton);
                EXPECT_EQ(launcher->launched.size(), links + 1) << title.toStdString() << ": a link that opens nothing";
            }
            for (QLabel* label : page->findChildren<QLabel*>())
                EXPECT_FALSE(label->text().contains("not set up") || label->text().contains("address not set"))
                    << title.toStdString() << ": " << label->text().toStdString();
        }
        // Back to the start for the next tile: dialogs go first, then pages down to home, then the
        // drawer is opened again. Logout and account deletion are only ever asked about here,
        // since their questions are dismissed unanswered.
        finishAllDialogs();
        while (navigator.current() != screen)
            navigator.pop();
        QCoreApplication::processEvents();
        drawer->open();
    }
}

TEST_P(InstallationWalk, aPageWhoseAddressIsNotSetSaysWhatIsMissingAndOffersNothingElse)
{
    // The guide: the questions section and the firewall link line only with their addresses.
    HowToUseScreen guide;
    guide.containerSection()->setExpanded(true);
    QStringList texts;
    for (QLabel* label : guide.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_EQ(texts.contains("QUESTIONS AND FEEDBACK"), fullySet());
    EXPECT_EQ(texts.contains("For a report in your own company's format, write to:"), fullySet());
    EXPECT_EQ(texts.contains("The account service vendor's latest information on firewall settings can be viewed at:"),
        fullySet());
    EXPECT_EQ(linksOn(&guide).size(), fullySet() ? 4 : 0) << "two mail links, the address and the firewall page";

    // The privacy policy ends with its contact block only when there is a mailbox.
    PrivacyPolicyScreen privacy;
    QStringList headings;
    for (QLabel* label : privacy.findChildren<QLabel*>("legalHeading"))
        headings << label->text();
    EXPECT_EQ(headings.contains("CONTACT US"), fullySet());
    EXPECT_EQ(headings.last(), fullySet() ? "CONTACT US" : "Emails and Communications");

    // The contact screen cannot send without a mailbox: it says so once, and its button is off.
    ContactUsScreen contact(std::nullopt, true);
    auto* send = contact.findChild<QPushButton*>("sendMessageButton");
    EXPECT_EQ(send->isEnabled(), fullySet());
    EXPECT_EQ(contact.findChildren<QLabel*>("missingMailbox").size(), fullySet() ? 0 : 1);
    if (!fullySet()) {
        EXPECT_TRUE(ContactUsScreen::missingMailboxText().contains("\"supportMailbox\" in backend_options.json"));
    }

    // App Update without a listing names it and claims no result, online or not.
    network->current = { ConnectivityResult::wifi };
    AppUpdateScreen update;
    // Its check starts from the queue, once the connectivity answer has come.
    runQueuedEvents();
    // The whole list is compared, so any further text, such as a claim that the app is up to date,
    // would fail the check.
    if (!fullySet()) {
        EXPECT_EQ(update.shownTexts(), QStringList { AppUpdateScreen::missingListingText() });
        EXPECT_TRUE(AppUpdateScreen::missingListingText().contains("\"updateListingUrl\" in backend_options.json"));
    } else {
        EXPECT_FALSE(update.shownTexts().contains(AppUpdateScreen::missingListingText()));
    }

    // The desktop-app invitation is its link: without the address it is not shown at all.
    ContainerLayoutScreen* screen = showHome();
    MainDrawer::getWindowsAppPopUp(screen);
    QCoreApplication::processEvents();
    QWidget* invitation = topDialog();
    ASSERT_EQ(invitation != nullptr, fullySet());
    if (invitation) {
        QPushButton* link = nullptr;
        for (QPushButton* button : invitation->findChildren<QPushButton*>())
            if (button->text() == "https://vantrel.test/desktop")
                link = button;
        ASSERT_TRUE(link);
        link->click();
        EXPECT_TRUE(waitFor([&] { return !launcher->launched.empty(); }));
        EXPECT_EQ(launcher->launched.back(), "https://vantrel.test/desktop");
    }
}

// The lambda turns each installation's name into the test's suffix. GoogleTest needs these names
// to be unique and made of letters, digits or underscores, so a new entry must follow that.
INSTANTIATE_TEST_SUITE_P(DefaultAndFull, InstallationWalk,
    ::testing::Values(Installation { "default", {} }, Installation { "full", fullLinks() }),
    [](const ::testing::TestParamInfo<Installation>& info) { return std::string(info.param.name); });

namespace {

// Every address set and an opener that refuses every link, at once or only when it ends.
class FailingLinks : public HomeDrawerTest {
protected:
    void SetUp() override
    {
        HomeDrawerTest::SetUp();
        ServiceLocator::put<UrlLauncher>(launcher);
        LinkSettings::setCurrent(fullLinks());
        installInfoScreens();
        launcher->accept = false;
        // This reason is repeated word for word at the end of the expected toast below; the two
        // have to change together.
        launcher->refusal = "the application that should open it failed";
    }
    void TearDown() override
    {
        LinkSettings::setCurrent({});
        AccountFormParts::setContactScreen(nullptr);
        AccountFormParts::setTermsScreen(nullptr);
        HomeDrawerTest::TearDown();
        ServiceLocator::remove<UrlLauncher>();
    }

    // The section is expanded so that its links can be clicked. value(0) gives the first label of
    // that name, or a null pointer if there is none.
    static QWidget* guideLink(HowToUseScreen& guide, const char* name)
    {
        guide.containerSection()->setExpanded(true);
        return guide.findChildren<QLabel*>(name).value(0);
    }

    std::shared_ptr<FakeUrlLauncher> launcher = std::make_shared<FakeUrlLauncher>();
};

} // namespace

TEST_F(FailingLinks, everyLinkThatIsNotOpenedIsToldWithItsAddressAndWhyAtOnceOrWhenTheOpenerEnds)
{
    ContainerLayoutScreen* screen = showHome();
    MainDrawer* drawer = screen->drawer();
    const struct {
        const char* what;
        std::function<void()> open;
        QString shown; // the link as the message names it
    } links[] = {
        { "the drawer's \"Rate us\"", [&] { drawer->tile("Rate us")->click(); }, "https://store.vantrel.test/review" },
        { "the drawer's \"Get the windows desktop app\"", [&] { drawer->tile("Get the windows desktop app")->click(); },
            "https://vantrel.test/desktop" },
        { "the desktop-app invitation's link",
            [&] {
                MainDrawer::getWindowsAppPopUp(screen);
                QCoreApplication::processEvents();
                // Returning from the loop ends the lambda at the first match, so the failure after
                // it is reached only when no button shows the address.
                for (QPushButton* button : topDialog()->findChildren<QPushButton*>())
                    if (button->text() == "https://vantrel.test/desktop")
                        return button->click();
                ADD_FAILURE() << "no link in the invitation";
            },
            "https://vantrel.test/desktop" },
        { "the contact screen's \"Send Message\"",
            [] {
                // The screen is gone as soon as this lambda returns. When the refusal comes late
                // it arrives after that, so the toast must not depend on the page that handed over
                // the link; the two guide entries below test the same.
                ContactUsScreen contact(std::nullopt, true);
                contact.nameController->setText("Ana");
                contact.emailController->setText("ana@ship.test");
                contact.messageController->setPlainText("Hello");
                contact.findChild<QPushButton*>("sendMessageButton")->click();
            },
            "a new mail to support@vantrel.test" },
        { "the instructions' mailbox",
            [] {
                HowToUseScreen guide;
                QTest::mouseClick(guideLink(guide, "supportMailLink"), Qt::LeftButton);
            },
            "a new mail to support@vantrel.test" },
        { "the instructions' firewall page",
            [] {
                HowToUseScreen guide;
                QTest::mouseClick(guideLink(guide, "documentationLink"), Qt::LeftButton);
            },
            "https://docs.vendor.test/firewall" },
        { "the update's \"Update Now\"", [] { UpdatePrompt::openStoreListing(); },
            "https://store.vantrel.test/listing" },
    };
    const QString told = "Could not open %1: the application that should open it failed.";
    // Seven links, each refused at once and then late, make fourteen passes over the same home
    // screen.
    for (const bool late : { false, true }) {
        launcher->holdAnswers = late;
        for (const auto& link : links) {
            SCOPED_TRACE(std::string(link.what) + (late ? ", failing late" : ", failing at once"));
            // Blanks the toast of the previous pass. The desktop tile and the invitation expect
            // the same message, so without this the second of them would pass on the text left by
            // the first.
            Toast::show("");
            const size_t before = launcher->launched.size();
            drawer->open();
            link.open();
            ASSERT_EQ(launcher->launched.size(), before + 1) << "nothing handed over";
            if (late) {
                // Handed over and still running: nothing to tell yet.
                runQueuedEvents();
                EXPECT_EQ(Toast::currentMessage(), "");
                // Releases the refusal that was held back; only now may the message appear.
                launcher->answerHeld();
            }
            EXPECT_TRUE(waitFor([&] { return Toast::currentMessage() == told.arg(link.shown); }, 3000))
                << "shown: " << Toast::currentMessage().toStdString();
            finishAllDialogs();
            while (navigator.current() != screen)
                navigator.pop();
        }
    }
}
