/*
 * Takes a newly signed-up user through the email verification screen: the spam warning,
 * continuing, returning to the window and sending the mail again. One helper creates the account
 * and pushes the screen over a placeholder page, and the tests then wait for the dialog, toast or
 * top page that should follow.
 */
#include "account_screen_fixture.h"

#include "ui/email_verification_screen.h"

#include <QGuiApplication>
#include <QPushButton>

namespace {

class EmailVerificationScreenTest : public AccountScreenFixture {
protected:
    // Tests that expect the address to count as verified pass true, so that a mail has gone out
    // before the screen opens.
    EmailVerificationScreen* openSignedIn(bool mailAlreadySent)
    {
        AuthenticationHelper auth;
        // The sign-up has to finish first, because the user id is read from the signed-in user
        // below.
        backend_test::awaitFuture(auth.signUp("new@vantrel.test", "secret1"));
        if (mailAlreadySent)
            backend_test::awaitFuture(auth.sendMail());
        LoginUserDetail record;
        record.userId = auth.getUser()->uid;
        navigator.push(new QLabel("register"));
        auto* screen = new EmailVerificationScreen(record);
        navigator.push(screen);
        return screen;
    }
};

} // namespace

TEST_F(EmailVerificationScreenTest, opensTheSpamWarningUntilItIsConfirmed)
{
    openSignedIn(false);
    ASSERT_TRUE(waitFor([&] { return dialogName() == "spamWarningDialog"; }));
    EXPECT_TRUE(dialogShows("Check Your Email"));
    ModalDialog::topmost()->findChild<QPushButton*>()->click();
    EXPECT_TRUE(waitFor([&] { return dialogName().isEmpty(); }));
}

TEST_F(EmailVerificationScreenTest, continueWithAVerifiedAddressGoesHomeAsANewUser)
{
    EmailVerificationScreen* screen = openSignedIn(true);
    screen->continuePressed();
    ASSERT_TRUE(waitFor([&] { return topName() == "home 0 1"; }));
    // The helper pushed two pages, so a depth of 1 means that home replaced them instead of being
    // stacked on top.
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(PreferencesStore::instance().getBool("isNewUser"), true);
}

TEST_F(EmailVerificationScreenTest, comingBackToTheWindowChecksTheAddress)
{
    EmailVerificationScreen* screen = openSignedIn(true);
    screen->onStateChanged(Qt::ApplicationInactive);
    // Nothing signals that no check took place, so a fixed pause gives a wrong one time to change
    // the page.
    QTest::qWait(200);
    EXPECT_EQ(topName(), "EmailVerificationScreen") << "only the return to the foreground counts";
    screen->onStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(waitFor([&] { return topName() == "home 0 1"; }));
}

TEST_F(EmailVerificationScreenTest, resendShowsItsToastAndClearsTheBusyFlag)
{
    EmailVerificationScreen* screen = openSignedIn(false);
    screen->resendPressed();
    // The flag is set inside the call, before any answer, so it can be read without waiting.
    EXPECT_TRUE(screen->isLoading);
    ASSERT_TRUE(waitFor([&] { return Toast::currentMessage() == "Verification link sent successfully to your email."; }));
    EXPECT_FALSE(screen->isLoading);
    EXPECT_EQ(topName(), "EmailVerificationScreen");
}
