#include "home_screen_fixture.h"

#include "app/ui/accounts/account_screen_fixture.h"
#include "platform/services/firestore_client.h"
#include "ui/plan/home/main_drawer.h"

#include <QPushButton>

class HomeDrawerTest : public HomeScreenFixture {
protected:
    void SetUp() override
    {
        HomeScreenFixture::SetUp();
        startOnlineAccounts(navigator, connectivity, connection, patrolCleanups);
        SplashRoutes::setLoginScreen([] {
            auto* page = new QLabel("login");
            page->setObjectName("LoginScreen");
            return page;
        });
    }
    void TearDown() override
    {
        SplashRoutes::setLoginScreen(nullptr);
        AccountFormParts::setPatrolCleaner(nullptr);
        HomeScreenFixture::TearDown();
    }

    // A signed-in account with its "UserData" record.
    std::string signIn(const std::string& email)
    {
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

    QuietConnectivity connectivity;
    std::unique_ptr<ConnectionCheck> connection;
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
        ASSERT_TRUE(waitFor([&] { return topName() == page; })) << title;
        navigator.pop();
        ASSERT_TRUE(waitFor([&] { return topName() == "ContainerLayoutScreen"; }));
        EXPECT_TRUE(drawer->isOpen()) << title;
    }
}

TEST_F(HomeDrawerTest, exportImportReloadsOnlyAfterAnImport)
{
    ContainerLayoutScreen* screen = showHome();
    screen->state().closeLoader();
    screen->drawer()->open();
    screen->drawer()->tile("Export Import Data")->click();
    ASSERT_TRUE(waitFor([&] { return topName() == "ExportImportAllDataScreen"; }));
    navigator.pop();
    QTest::qWait(20);
    EXPECT_FALSE(screen->state().loaderVisible);

    SqlHelperVoyage::insertBaplieContainerTable(stowageRow("ABCU1234565", "010282", "SGSIN")).waitForFinished();
    screen->drawer()->tile("Export Import Data")->click();
    ASSERT_TRUE(waitFor([&] { return topName() == "ExportImportAllDataScreen"; }));
    navigator.pop(true);
    ASSERT_TRUE(waitFor([&] { return screen->state().bayGroups.has_value(); }));
}

TEST_F(HomeDrawerTest, logoutKeepsOrClearsTheDataByTheLastSignedInAccount)
{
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
        navigator.replaceAll(new QLabel);
        const std::string uid = signIn("officer" + std::to_string(++account) + "@vantrel.test");
        if (c.lastUserId)
            PreferencesStore::instance().setString("lastUserId", *c.lastUserId == "self" ? uid : *c.lastUserId);
        else
            PreferencesStore::instance().remove("lastUserId");
        ContainerLayoutScreen* screen = showHome();
        loadPlan(screen, { stowageRow("ABCU1234565", "010282", "SGSIN") });
        patrolCleanups.clear();
        screen->drawer()->logoutPopup();
        ASSERT_TRUE(answer("Ok"));
        ASSERT_TRUE(waitFor([&] { return topName() == "LoginScreen"; }));
        EXPECT_FALSE(AuthenticationHelper().getUser());
        EXPECT_EQ(SqlHelperVoyage::getBaplieContainerTable().result().empty(), c.cleared);
        EXPECT_EQ(patrolCleanups.size(), c.cleared ? 1u : 0u);
        SqlHelperVoyage::deleteBaplieContainer().waitForFinished();
    }
}

TEST_F(HomeDrawerTest, logoutOfflineShowsTheNoInternetDialogAndChangesNothing)
{
    signIn("offline@vantrel.test");
    connection->isOnline = false;
    ContainerLayoutScreen* screen = showHome();
    screen->drawer()->logoutPopup();
    ModalDialog* question = ModalDialog::topmost();
    ASSERT_TRUE(answer("Ok"));
    ASSERT_TRUE(
        waitFor([&] { return ModalDialog::topmost() && ModalDialog::topmost()->objectName() == "noInternetPopup"; }));
    EXPECT_TRUE(AuthenticationHelper().getUser());
    ModalDialog::topmost()->finish();
    EXPECT_EQ(ModalDialog::topmost(), question);
}

TEST_F(HomeDrawerTest, accountDeletionRemovesTheAccountsOwnRecordThenTheLocalData)
{
    // Another account's record carrying the same e-mail must stay.
    AuthenticationHelper auth;
    EXPECT_EQ(backend_test::awaitFuture(auth.signUp("first@vantrel.test", "Secret123!")), std::nullopt);
    const std::string other = auth.getUser()->uid;
    LoginUserDetail stranger;
    stranger.userId = other;
    stranger.email = "shared@vantrel.test";
    backend_test::awaitFuture(UserDataCollection::addUserData(stranger));
    backend_test::awaitFuture(auth.signOut());
    signIn("shared@vantrel.test");
    PreferencesStore::instance().setString("VesselName", "SILVER TERN");

    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, { stowageRow("ABCU1234565", "010282", "SGSIN") });
    screen->drawer()->deleteAccountPopup();
    ASSERT_TRUE(answer("Ok"));
    ASSERT_TRUE(waitFor([&] { return topName() == "LoginScreen"; }));
    EXPECT_FALSE(AuthenticationHelper().getUser());
    // The other account still finds its record.
    EXPECT_EQ(
        backend_test::awaitFuture(AuthenticationHelper().signIn("first@vantrel.test", "Secret123!")), std::nullopt);
    EXPECT_TRUE(backend_test::awaitFuture(FirestoreClient::get("UserData", other)).exists);
    backend_test::awaitFuture(AuthenticationHelper().signOut());
    EXPECT_FALSE(PreferencesStore::instance().containsKey("VesselName"));
    ASSERT_TRUE(waitFor([] { return SqlHelperVoyage::getBaplieContainerTable().result().empty(); }));
    EXPECT_EQ(patrolCleanups, (std::vector<bool> { true }));
    const auto refused = backend_test::awaitFuture(AuthenticationHelper().signIn("shared@vantrel.test", "Secret123!"));
    EXPECT_TRUE(refused.has_value());
}

TEST_F(HomeDrawerTest, aFailedDeletionChangesNothingLocalAndKeepsTheQuestion)
{
    signIn("stays@vantrel.test");
    PreferencesStore::instance().setString("VesselName", "SILVER TERN");
    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, { stowageRow("ABCU1234565", "010282", "SGSIN") });
    // Signed out behind the screen's back: the service refuses the record's deletion.
    backend_test::awaitFuture(AuthenticationHelper().signOut());
    screen->drawer()->deleteAccountPopup();
    ModalDialog* question = ModalDialog::topmost();
    ASSERT_TRUE(answer("Ok"));
    ASSERT_TRUE(waitFor([&] { return !Toast::currentMessage().isEmpty(); }));
    EXPECT_EQ(ModalDialog::topmost(), question);
    EXPECT_EQ(PreferencesStore::instance().getString("VesselName"), "SILVER TERN");
    EXPECT_EQ(SqlHelperVoyage::getBaplieContainerTable().result().size(), 1u);
    EXPECT_EQ(topName(), "ContainerLayoutScreen");
}
