/*
 * Runs the address-verification screen on a freshly signed-up account and watches the navigator,
 * the dialogs, the preferences and the toast. A shared helper signs up, sends the mail if asked,
 * and stacks the screen over a plain label. Sending that mail beforehand is what lets a test start
 * with a verified address. The tests then press a button or report a window state and poll for the
 * outcome, because the answers arrive after the call has returned.
 */
#include "account_screen_fixture.h"

#include "platform/settings/keys/home_keys.h"
#include "platform_base/store_worker.h"
#include "plugins/firebase_core/backend_app.h"
#include "plugins/firebase_core/local_account_store.h"
#include "support/queued_events.h"
#include "support/top_dialog.h"
#include "ui/accounts/email_verification_screen.h"

#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>

namespace {

class EmailVerificationScreenTest : public AccountScreenFixture {
protected:
    // The sign-up must finish first, since the record takes its id from the signed-in user and
    // getUser() is dereferenced unchecked. The label underneath makes the stack deeper than one,
    // so a later depth of 1 proves the whole stack was replaced, not just its top.
    EmailVerificationScreen* openSignedIn(bool mailAlreadySent)
    {
        AuthenticationHelper auth;
        backend_test::awaitFuture(auth.signUp("new@vantrel.test", "secret1"));
        if (mailAlreadySent)
            backend_test::awaitFuture(auth.sendMail());
        LoginUserDetail record;
        record.userId = auth.getUser()->uid;
        navigator.push(new QLabel("register"));
        return shown(new EmailVerificationScreen(record));
    }
};

} // namespace

TEST_F(EmailVerificationScreenTest, opensTheSpamWarningUntilItIsConfirmed)
{
    HostedAccountService hosted;
    openSignedIn(false);
    ASSERT_TRUE(waitFor([&] { return dialogName() == "spamWarningDialog"; }));
    EXPECT_TRUE(dialogShows("Check Your Email"));
    // findChild gives the first push button in the dialog's tree, so the confirming button has to
    // come first there.
    topDialog()->findChild<QPushButton*>()->click();
    EXPECT_TRUE(waitFor([&] { return dialogName().isEmpty(); }));
}

TEST_F(EmailVerificationScreenTest, continueWithAVerifiedAddressGoesHomeAsANewUser)
{
    EmailVerificationScreen* screen = openSignedIn(true);
    screen->continuePressed();
    ASSERT_TRUE(waitFor([&] { return topName() == "home 0 1"; }));
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(PreferencesStore::instance().getBool(PreferenceKeys::isNewUser), true);
}

TEST_F(EmailVerificationScreenTest, comingBackToTheWindowChecksTheAddress)
{
    EmailVerificationScreen* screen = openSignedIn(false);
    screen->onStateChanged(Qt::ApplicationActive);
    // Nothing visible is expected to change, so there is no condition to poll for. Waiting for
    // idle lets the check finish before its lack of effect is asserted.
    ASSERT_TRUE(waitUntilIdle()) << "the account service answers the check";
    EXPECT_EQ(topName(), "EmailVerificationScreen") << "not verified yet: nothing happens";
    // The warning opens by itself at its own moment, so both states are fine here; another dialog
    // would mean the check had reported something.
    EXPECT_TRUE(dialogName() == "spamWarningDialog" || dialogName().isEmpty()) << "and nothing is shown";
    // The local service counts the address as verified once its mail is written.
    backend_test::awaitFuture(AuthenticationHelper().sendMail());
    // The address is verified by now, so staying put shows that an inactive state starts no check
    // at all.
    screen->onStateChanged(Qt::ApplicationInactive);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(topName(), "EmailVerificationScreen") << "leaving the window is no return";
    screen->onStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(waitFor([&] { return topName() == "home 0 1"; }));
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(PreferencesStore::instance().getBool(PreferenceKeys::isNewUser), true);
}

TEST_F(EmailVerificationScreenTest, theSpamWarningLeavesWithTheScreenWhenTheVerifiedAddressOpensHome)
{
    EmailVerificationScreen* screen = openSignedIn(true);
    ASSERT_TRUE(waitFor([&] { return dialogName() == "spamWarningDialog"; }));
    screen->onStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(waitFor([&] { return topName() == "home 0 1"; }));
    EXPECT_TRUE(waitFor([&] { return dialogName().isEmpty(); })) << "the warning is not left over the home screen";
}

TEST_F(EmailVerificationScreenTest, resendShowsItsToastAndClearsTheBusyFlag)
{
    HostedAccountService hosted;
    EmailVerificationScreen* screen = openSignedIn(false);
    // Becomes null if the screen is destroyed while the mail is being sent, which keeps the last
    // expectation from reading a dead object.
    QPointer<EmailVerificationScreen> guard(screen);
    screen->resendPressed();
    EXPECT_TRUE(screen->isLoading);
    ASSERT_TRUE(
        waitFor([&] { return Toast::currentMessage() == "Verification link sent successfully to your email."; }));
    EXPECT_TRUE(!guard || !guard->isLoading);
}

TEST_F(EmailVerificationScreenTest, aRefusedResendKeepsTheScreenAndShowsTheRefusal)
{
    EmailVerificationScreen* screen = openSignedIn(false);
    QPointer<EmailVerificationScreen> guard(screen);
    // The account disappears behind the screen's back, so the service refuses the mail.
    const std::string uid = AuthenticationHelper().getUser()->uid;
    // Waiting here puts the deletion before the resend; otherwise the mail could still be
    // accepted.
    StoreWorker::instance().run([uid] { BackendApp::instance().localStore()->deleteAccount(uid); }).waitForFinished();
    screen->resendPressed();
    ASSERT_TRUE(waitFor([&] { return Toast::currentMessage() == "This account no longer exists."; }))
        << Toast::currentMessage().toStdString() << (guard ? " alive " : " gone ") << topName().toStdString();
    // Stricter than the successful resend: a refusal must leave the screen alive as well as idle.
    EXPECT_TRUE(guard && !guard->isLoading);
    EXPECT_EQ(topName(), "EmailVerificationScreen");
}
