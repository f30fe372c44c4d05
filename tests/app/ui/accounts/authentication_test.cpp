/*
 * Checks AuthenticationHelper, the user records and the offline start against the embedded account
 * service, mostly without screens. Results are read on two channels: the value or exception of the
 * awaited future, and the lines logged through Qt, which the fixture collects. Tests sign up
 * first, because the signed-in account is shared by all helpers and decides which user record can
 * be reached. The last test initializes the backend a second time with hosted options and ends on
 * the splash screen.
 */
#include "app/ui/accounts/account_screen_fixture.h"
#include "platform_base/service_locator.h"

#include "common/accounts/account_state.h"
#include "platform_base/backend_options.h"
#include "platform_base/store_worker.h"
#include "plugins/firebase_core/backend_app.h"
#include "plugins/firebase_core/local_account_store.h"
#include "ui/splash_screen.h"

#include <QFile>

namespace {

// Qt takes a plain function as message handler, so the lambda can't capture the fixture. It finds
// the running test through the static pointer instead.
class AuthenticationHelperTest : public AccountScreenFixture {
protected:
    std::vector<QString> logged;
    static AuthenticationHelperTest* current;

    void SetUp() override
    {
        // The base set-up runs before the handler is installed, so its messages don't end up in
        // the list.
        AccountScreenFixture::SetUp();
        current = this;
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            if (current)
                current->logged.push_back(message);
        });
    }
    void TearDown() override
    {
        // The handler goes first and the pointer after it, so no message can reach a fixture that
        // is being torn down. Messages from the base clean-up go to Qt's default handler again.
        qInstallMessageHandler(nullptr);
        current = nullptr;
        AccountScreenFixture::TearDown();
    }
    // Matches a whole line anywhere in the list. The order of lines and how often one appears are
    // not checked.
    bool loggedLine(const QString& line) const { return std::find(logged.begin(), logged.end(), line) != logged.end(); }
};
AuthenticationHelperTest* AuthenticationHelperTest::current = nullptr;

} // namespace

TEST_F(AuthenticationHelperTest, signInAndSignUpGiveNoneOnSuccessAndTheServicesTextOnRefusal)
{
    AuthenticationHelper auth;
    EXPECT_FALSE(auth.getUser());
    EXPECT_EQ(backend_test::awaitFuture(auth.signUp("officer@vantrel.test", "secret1")), std::nullopt);
    EXPECT_TRUE(loggedLine("register successfully"));
    const std::string uid = auth.getUser()->uid;
    // A refusal comes in two forms: the caller gets a sentence to show, the log gets the service's
    // code.
    EXPECT_EQ(backend_test::awaitFuture(auth.signIn("officer@vantrel.test", "wrong1")), "The password is not correct.");
    EXPECT_TRUE(loggedLine("INVALID_PASSWORD"));
    EXPECT_EQ(auth.getUser()->uid, uid) << "a refused sign-in changes nothing";
    EXPECT_EQ(backend_test::awaitFuture(auth.signIn("officer@vantrel.test", "secret1")), std::nullopt);
    EXPECT_TRUE(loggedLine("login successfully"));
    EXPECT_EQ(backend_test::awaitFuture(auth.forgotPassword("nobody@vantrel.test")),
        "There is no account with this email address.");
    EXPECT_TRUE(loggedLine("EMAIL_NOT_FOUND"));
    EXPECT_EQ(backend_test::awaitFuture(auth.forgotPassword("officer@vantrel.test")), std::nullopt);
    EXPECT_TRUE(loggedLine("email send"));
    backend_test::awaitFuture(auth.signOut());
    EXPECT_TRUE(loggedLine("signout"));
    EXPECT_FALSE(AuthenticationHelper().getUser()) << "every helper sees the same account";
}

TEST_F(AuthenticationHelperTest, aRefusedVerificationMailFinishesNormallyAndLogsItsCode)
{
    AuthenticationHelper auth;
    backend_test::awaitFuture(auth.signUp("gone@vantrel.test", "secret1"));
    const std::string uid = auth.getUser()->uid;
    // The account disappears behind the client's back, so the service refuses the mail.
    auto store = BackendApp::instance().localStore();
    // The deletion runs on the store's worker and is waited for, so the account is gone before the
    // mail is asked for. The client isn't told and still holds its user, which makes this a
    // refusal by the service and not the case of nobody being signed in.
    StoreWorker::instance().run([store, uid] { store->deleteAccount(uid); }).waitForFinished();
    EXPECT_NO_THROW(backend_test::awaitFuture(auth.sendMail()));
    EXPECT_TRUE(loggedLine("SEND MAIL _______"));
    EXPECT_TRUE(loggedLine("USER_NOT_FOUND"));
    EXPECT_FALSE(loggedLine("Verification send"));
    // Deleting an account that the store no longer has also finishes without an exception.
    EXPECT_NO_THROW(backend_test::awaitFuture(auth.deleteAccount()));
}

TEST_F(AuthenticationHelperTest, withNobodySignedInMailAndDeletionFail)
{
    AuthenticationHelper auth;
    // With no user there is nothing to send to the service, and the call throws. A refusal by the
    // service, in contrast, is logged and finishes normally.
    EXPECT_THROW(backend_test::awaitFuture(auth.sendMail()), engine::PlatformException);
    EXPECT_THROW(backend_test::awaitFuture(auth.deleteAccount()), engine::PlatformException);
}

TEST_F(AuthenticationHelperTest, bothMailsCarryTheActionCodeSettings)
{
    BackendOptions options;
    options.appIdentifier = "app.vantrel.test";
    options.storeListingUrl = "https://vantrel.test/store";
    // Set before the call, as the settings take their address and identifiers from the current
    // options. The one identifier fills both the iOS and the Android entry.
    BackendOptions::setCurrent(options);
    auto settings = AuthenticationHelper::actionCodeSettings();
    EXPECT_EQ(settings["continueUrl"], "https://vantrel.test/store");
    EXPECT_EQ(settings["handleCodeInApp"], true);
    EXPECT_EQ(settings["iOSBundleId"], "app.vantrel.test");
    EXPECT_EQ(settings["androidPackageName"], "app.vantrel.test");
    EXPECT_EQ(settings["androidInstallApp"], true);
    EXPECT_EQ(settings["androidMinimumVersion"], "12");
    EXPECT_TRUE(settings["linkDomain"].is_null());
}

TEST_F(AuthenticationHelperTest, everyUseOfTheUserRecord)
{
    AuthenticationHelper auth;
    backend_test::awaitFuture(auth.signUp("officer@vantrel.test", "secret1"));
    const std::string uid = auth.getUser()->uid;
    LoginUserDetail record;
    record.userId = uid;
    record.email = "officer@vantrel.test";
    // Older than the version passed below, so the update has something to change: 0.9 becomes
    // 1.0.111 and 9 becomes 111.
    record.versionName = "0.9";
    record.versionCode = "9";
    backend_test::awaitFuture(UserDataCollection::addUserData(record));

    auto found = backend_test::awaitFuture(UserDataCollection::findByUserId(uid));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->email, "officer@vantrel.test");
    auto updated = backend_test::awaitFuture(UserDataCollection::updateVersionIfNeeded(uid, *found, "1.0.111", "111"));
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->versionName, "1.0.111");
    EXPECT_EQ(updated->versionCode, "111");

    // Deletes by address and then looks up by uid, which shows that both lead to the same record.
    backend_test::awaitFuture(UserDataCollection::deleteByEmail("officer@vantrel.test"));
    EXPECT_FALSE(backend_test::awaitFuture(UserDataCollection::findByUserId(uid)));
}

TEST_F(AuthenticationHelperTest, anotherAccountsDocumentIsOutOfReach)
{
    AuthenticationHelper auth;
    backend_test::awaitFuture(auth.signUp("first@vantrel.test", "secret1"));
    LoginUserDetail first;
    first.userId = auth.getUser()->uid;
    backend_test::awaitFuture(UserDataCollection::addUserData(first));
    // Signing up also signs in, so from here the second account is the current one and the first
    // record belongs to somebody else.
    backend_test::awaitFuture(auth.signUp("second@vantrel.test", "secret1"));
    // Reading and writing fail differently: the lookup finishes with no record, while the update
    // throws.
    EXPECT_FALSE(backend_test::awaitFuture(UserDataCollection::findByUserId(*first.userId)));
    EXPECT_THROW(backend_test::awaitFuture(UserDataCollection::updateUserFields(*first.userId, { { "name", "x" } })),
        engine::PlatformException);
}

// A remembered, verified sign-in of the hosted service reaches the home screen with no service reachable.
TEST_F(AuthenticationHelperTest, anOfflineStartStillReachesHomeForARememberedVerifiedAccount)
{
    const std::string support = StandardFolders::instance().applicationSupport();
    QFile session(QString::fromStdString(support + "/auth_session.json"));
    ASSERT_TRUE(session.open(QIODevice::WriteOnly));
    session.write(R"({"uid":"remembered","email":"officer@vantrel.test","emailVerified":true,"refreshToken":"r"})");
    // Closing writes out the buffered text, so the session file is complete before the backend
    // starts on the same folder.
    session.close();
    // Port 9 on the loopback (discard) has no listener here: every request fails to connect.
    backend_test::initialize(support,
        { { "apiKey", "key" }, { "projectId", "demo-vantrel" },
            { "identityToolkitUrl", "http://127.0.0.1:9/identitytoolkit.googleapis.com/v1" },
            { "secureTokenUrl", "http://127.0.0.1:9/securetoken.googleapis.com/v1" },
            { "firestoreUrl", "http://127.0.0.1:9/v1" } });
    AuthenticationHelper::installAccountState();
    AccountState::instance().listenAuthState(nullptr);
    // Checked without waiting: the user has to come from the session file, since no service can
    // answer.
    ASSERT_TRUE(AccountState::instance().currentUser());
    EXPECT_TRUE(AccountState::instance().currentUser()->isEmailVerified);

    navigator.push(new SplashScreen);
    // Waits up to 20 seconds, twice the fixture's default. The name "home 0 0" means that neither
    // flag of the home screen is set.
    EXPECT_TRUE(waitFor([&] { return topName() == "home 0 0"; }, 20000));
    // Services stay registered beyond a single test, so the account state with its remembered user
    // is taken out again.
    ServiceLocator::remove<AccountState>();
}
