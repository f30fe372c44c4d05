#include "platform_base/service_locator.h"
#include "ui/splash_screen.h"

#include "common/accounts/account_state.h"
#include "platform/dialogs/navigator.h"
#include "ui/splash_routes.h"

#include <QLabel>
#include <QPromise>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ScriptedAccountState final : public AccountState {
public:
    std::optional<User> user;
    bool failReload = false;
    bool verifyOnReload = false;
    int reloads = 0;

    std::optional<User> currentUser() const override { return user; }
    QFuture<void> reload() override
    {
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
        accounts = std::make_shared<ScriptedAccountState>();
        ServiceLocator::put(accounts);
        SplashRoutes::setLoginScreen([] { return named("login"); });
        SplashRoutes::setHomeScreen(
            [](bool skip, bool invite) { return named(QStringLiteral("home %1 %2").arg(skip).arg(invite)); });
    }
    void TearDown() override
    {
        ServiceLocator::remove<AccountState>();
        SplashRoutes::setLoginScreen(nullptr);
        SplashRoutes::setHomeScreen(nullptr);
    }

    static QWidget* named(const QString& name)
    {
        auto* w = new QLabel(name);
        w->setObjectName(name);
        return w;
    }

    QString routedTo()
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return navigator.current() && navigator.current()->objectName() != "SplashScreen"; }, 2000));
        EXPECT_EQ(navigator.depth(), 1) << "the new page is the only one";
        return navigator.current()->objectName();
    }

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
    accounts->user = AccountState::User { "u1", "a@b.c", true };
    accounts->failReload = true;
    navigator.push(new SplashScreen);
    EXPECT_EQ(routedTo(), "home 0 0");
}

TEST_F(SplashScreenTest, decidesOnTheUserAsTheReloadLeftIt)
{
    accounts->user = AccountState::User { "u1", "a@b.c", false };
    accounts->verifyOnReload = true;
    navigator.push(new SplashScreen);
    EXPECT_EQ(routedTo(), "home 0 0");
}

TEST_F(SplashScreenTest, waitsItsDelayAndDoesNothingOnceGone)
{
    navigator.push(named("below"));
    navigator.push(new SplashScreen);
    QTest::qWait(SplashScreen::delayMs / 3);
    EXPECT_EQ(navigator.current()->objectName(), "SplashScreen");
    navigator.pop();
    QTest::qWait(SplashScreen::delayMs * 2);
    EXPECT_EQ(navigator.current()->objectName(), "below");
    EXPECT_EQ(accounts->reloads, 0);
}
