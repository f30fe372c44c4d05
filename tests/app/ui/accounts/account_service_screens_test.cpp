/*
 * Drives the account screens through their own controllers and buttons and checks which screen,
 * dialog, toast and mail folder path result. Except for the folder-opening test, each test loops
 * over both service kinds, holding a HostedAccountService in an optional for the hosted pass,
 * while the same embedded store answers the calls in both. Accounts therefore outlive a pass, and
 * a test that creates one per pass numbers its addresses. Each pass puts a fresh bottom screen on
 * the navigator and closes its dialogs, because the checks read whatever is on top.
 */
#include "account_screen_fixture.h"

#include "common/accounts/account_service.h"
#include "platform/doubles/fake_system_file_opener.h"
#include "platform/services/firestore_client.h"
#include "support/top_dialog.h"
#include "ui/accounts/email_verification_screen.h"
#include "ui/accounts/forgot_password_screen.h"
#include "ui/accounts/login_screen.h"
#include "ui/accounts/mail_folder_notice.h"
#include "ui/accounts/profile_screen.h"
#include "ui/accounts/register_screen.h"

#include "kit/widgets/toggle_switch.h"
#include "support/queued_events.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Adds a recording file opener to the base fixture and helpers that read the mail folder path out
// of a screen or dialog. The path label is found by its object name, so the same helper serves
// both.
class AccountServiceScreensTest : public AccountScreenFixture {
protected:
    void SetUp() override
    {
        AccountScreenFixture::SetUp();
        // The registered opener is the object the test holds, so a test can set its answer
        // beforehand and read what was opened afterwards.
        ServiceLocator::put(opener);
    }

    void closeDialogs()
    {
        finishAllDialogs();
    }
    // A new account, signed in and mailed, on its verification screen.
    EmailVerificationScreen* verificationScreen(const std::string& email)
    {
        // Unlike makeAccount, this leaves the account signed in, so the screen can send the mail
        // again for it. The first mail is sent before the screen exists, so the mail folder
        // already has a file when the screen appears.
        AuthenticationHelper auth;
        EXPECT_EQ(backend_test::awaitFuture(auth.signUp(email, "secret1")), std::nullopt);
        backend_test::awaitFuture(auth.sendMail());
        LoginUserDetail record;
        record.userId = auth.getUser()->uid;
        return shown(new EmailVerificationScreen(record));
    }
    static QString shownMailFolder()
    {
        return QDir::toNativeSeparators(QString::fromStdString(AccountService::mailFolder()));
    }
    // The mail folder as `widget` shows it: its path, or empty when it shows none.
    static QString pathShownIn(const QWidget* widget)
    {
        // A null widget and a widget without the label both give an empty string. Passing
        // topDialog() is thus fine with no dialog open, and an empty result alone does not prove
        // that a dialog was there.
        const auto* path = widget ? widget->findChild<QLabel*>("mailFolderPath") : nullptr;
        return path ? path->text() : QString();
    }

    std::shared_ptr<FakeSystemFileOpener> opener = std::make_shared<FakeSystemFileOpener>();
};

} // namespace

TEST_F(AccountServiceScreensTest, offlineTheAccountActionsGoOnOnlyWithTheEmbeddedService)
{
    // makeAccount signs out at the end, so the test signs in again before it writes the user
    // record, which the store accepts from the account it belongs to.
    const std::string uid = makeAccount("officer@vantrel.test", "secret1", true);
    LoginUserDetail user;
    user.userId = uid;
    user.email = "officer@vantrel.test";
    backend_test::awaitFuture(AuthenticationHelper().signIn("officer@vantrel.test", "secret1"));
    backend_test::awaitFuture(UserDataCollection::addUserData(user));
    int registrations = 0;
    const struct {
        const char* action;
        std::function<void()> run;
        QString reached;
    } actions[] = {
        { "sign-in",
            [&] {
                // The record above was written while signed in, and the profile save of the first
                // pass signs in too, so the sign-in case has to start by signing out.
                backend_test::awaitFuture(AuthenticationHelper().signOut());
                auto* screen = shown(new LoginScreen);
                screen->emailController->setText("officer@vantrel.test");
                screen->passwordController->setText("secret1");
                screen->loginAction();
            },
            "home 0 0" },
        { "registration",
            [&] {
                auto* screen = shown(new RegisterScreen);
                for (QLineEdit* field :
                    { screen->nameController, screen->companyController, screen->designationController })
                    field->setText("A");
                screen->emailController->setText(QString("new%1@vantrel.test").arg(++registrations));
                screen->passwordController->setText("secret1");
                screen->confirmPasswordController->setText("secret1");
                screen->termsSwitch->setChecked(true);
                screen->registerAction();
            },
            "EmailVerificationScreen" },
        { "profile save",
            [&] {
                // The account signed in here depends on what ran before: after the embedded
                // registration it is the new account, and in the hosted pass the sign-in case has
                // signed out and been stopped. Signing in again gives the profile screen its owner
                // in both.
                backend_test::awaitFuture(AuthenticationHelper().signIn("officer@vantrel.test", "secret1"));
                auto* screen = shown(new ProfileScreen(user));
                screen->setEditing(true);
                screen->savePressed();
            },
            "home 1 0" },
    };
    // The fixture starts online. Both fields change together so the flag and the list of
    // connections agree, and the offline state then holds for both passes.
    connection->isOnline = false;
    connection->connectivityResults = { ConnectivityResult::none };
    for (const bool hosted : { false, true }) {
        // The guard lives for one turn of the loop. Its destructor puts the saved options back
        // when the turn ends, also when a failed ASSERT leaves the test early.
        std::optional<HostedAccountService> service;
        if (hosted)
            service.emplace();
        for (const auto& a : actions) {
            SCOPED_TRACE(std::string(hosted ? "hosted " : "embedded ") + a.action);
            // The plain label has no object name, so topName() is empty until the action gets
            // somewhere. A home screen left by the previous action could otherwise pass for
            // success.
            navigator.replaceAll(new QLabel("start"));
            a.run();
            if (hosted) {
                // Checked without waiting, so the popup has to open within the action itself. The
                // queued work then runs dry before the screen name is read, which catches an
                // action that shows the popup but goes on anyway.
                EXPECT_EQ(dialogName(), "noInternetPopup");
                ASSERT_TRUE(waitUntilIdle());
                EXPECT_NE(topName(), a.reached);
            } else {
                EXPECT_TRUE(waitFor([&] { return topName() == a.reached; }));
                EXPECT_NE(dialogName(), "noInternetPopup");
            }
            // A popup left open would still be on top in the next turn and would answer
            // dialogName() there.
            closeDialogs();
        }
    }
}

TEST_F(AccountServiceScreensTest, theMailTextsSayWhereTheMailWent)
{
    const struct {
        bool hosted;
        QString notice, dialogTitle, dialogText, resent;
    } cases[] = {
        { true, "We’ve sent a verification link to your email.\nPlease click it to activate your account.",
            "Check Your Email",
            "The verification email may appear in spam folder.\n\nPlease check the Spam section if you don’t see it in "
            "your inbox.",
            "Verification link sent successfully to your email." },
        { false, "We’ve saved a verification mail in the mail folder below.\nIts link works while Vantrel is running.",
            "Find Your Email",
            "This copy of Vantrel keeps its accounts on this computer and sends no mail: the verification mail was "
            "saved as a file in the mail folder below.\n\nOpen it with a mail program or a text editor; its link "
            "works while Vantrel is running.",
            "Verification mail saved in the mail folder. Its link works while Vantrel is running." },
    };
    int account = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hosted ? "hosted" : "embedded");
        std::optional<HostedAccountService> service;
        if (c.hosted)
            service.emplace();
        // Null in the hosted case, which matches what pathShownIn gives when no path is shown. One
        // comparison thus covers both cases, for the dialog and for the screen behind it.
        const QString folder = c.hosted ? QString() : shownMailFolder();
        navigator.replaceAll(new QLabel("register"));
        EmailVerificationScreen* screen = verificationScreen("new" + std::to_string(++account) + "@vantrel.test");
        // An ASSERT, since the checks below read the top dialog and mean nothing before it has
        // opened.
        ASSERT_TRUE(waitFor([&] { return dialogName() == "spamWarningDialog"; }));
        EXPECT_TRUE(dialogShows(c.dialogTitle));
        EXPECT_TRUE(dialogShows(c.dialogText));
        EXPECT_EQ(pathShownIn(topDialog()), folder);
        closeDialogs();
        EXPECT_EQ(screen->findChild<QLabel*>("verificationNotice")->text(), c.notice);
        EXPECT_EQ(pathShownIn(screen), folder);
        if (!c.hosted) {
            // The folder shown is the one the service wrote the mail to.
            EXPECT_FALSE(QDir(folder).entryList({ "*.eml" }, QDir::Files).isEmpty());
            const auto* path = screen->findChild<QLabel*>("mailFolderPath");
            // The path can be selected with the mouse, which lets a user copy it when the folder
            // can't be opened from the screen.
            EXPECT_TRUE(path->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        }
        screen->resendPressed();
        // The two cases expect different texts, so the toast of the hosted case can't satisfy the
        // embedded one.
        EXPECT_TRUE(waitFor([&] { return Toast::currentMessage() == c.resent; }));
    }
}

TEST_F(AccountServiceScreensTest, aPasswordResetMailIsAToastOrADialogNamingTheMailFolder)
{
    // One account serves both passes, as asking for a reset mail leaves it in place.
    makeAccount("officer@vantrel.test", "secret1", true);
    for (const bool hosted : { true, false }) {
        SCOPED_TRACE(hosted ? "hosted" : "embedded");
        std::optional<HostedAccountService> service;
        if (hosted)
            service.emplace();
        navigator.replaceAll(new QLabel("login"));
        // The name lets topName() tell when the reset screen has closed and this label is on top
        // again.
        navigator.current()->setObjectName("login");
        // Replaces any earlier toast, so the hosted check can match only a message shown after
        // this point.
        Toast::show("before");
        auto* screen = shown(new ForgotPasswordScreen);
        screen->emailController->setText("officer@vantrel.test");
        screen->sendPressed();
        ASSERT_TRUE(waitFor([&] { return topName() == "login"; }));
        if (hosted) {
            EXPECT_EQ(Toast::currentMessage(), "Password sent to the provided email");
            EXPECT_EQ(topDialog(), nullptr);
            // The hosted pass ends here with no dialog to close; leaving the turn also restores
            // the options.
            continue;
        }
        EXPECT_EQ(dialogName(), "passwordResetMailDialog");
        EXPECT_TRUE(dialogShows("Password Reset Mail Saved"));
        EXPECT_TRUE(dialogShows("The password reset mail was saved in the mail folder below. Its link works while "
                                "Vantrel is running."));
        EXPECT_EQ(pathShownIn(topDialog()), shownMailFolder());
        closeDialogs();
    }
}

TEST_F(AccountServiceScreensTest, theMailFolderOpensWithTheSystemAndStaysShownWhenNothingOpensIt)
{
    EmailVerificationScreen* screen = verificationScreen("new@vantrel.test");
    ASSERT_TRUE(waitFor([&] { return dialogName() == "spamWarningDialog"; }));
    // The spam dialog shows the mail folder too. Closing it first leaves the notice on the screen
    // itself as the one under test.
    closeDialogs();
    auto* notice = screen->findChild<MailFolderNotice*>();
    ASSERT_NE(notice, nullptr);
    const struct {
        SystemFileOpener::ResultType answer;
        QString toast;
    } cases[] = {
        { SystemFileOpener::ResultType::done, "before" },
        { SystemFileOpener::ResultType::noAppToOpen,
            "The mail folder could not be opened. Copy its path and open it yourself." },
        { SystemFileOpener::ResultType::fileNotFound,
            "The mail folder could not be opened. Copy its path and open it yourself." },
    };
    for (const auto& c : cases) {
        // The opener adds to its list at every call. Cleared here, the list must hold exactly one
        // path after the click, so a second request would fail the comparison as well.
        opener->opened.clear();
        opener->result = { c.answer, "answer" };
        Toast::show("before");
        notice->openButton()->click();
        EXPECT_EQ(opener->opened, std::vector<std::string> { AccountService::mailFolder() });
        EXPECT_TRUE(waitFor([&] { return Toast::currentMessage() == c.toast; }));
        // The path stays visible after each answer, which the advice to copy it relies on.
        EXPECT_EQ(pathShownIn(screen), shownMailFolder());
    }
}

TEST_F(AccountServiceScreensTest, theSignInVerifyQuestionNamesTheMailFolderOnlyWithTheEmbeddedService)
{
    int account = 0;
    for (const bool hosted : { true, false }) {
        SCOPED_TRACE(hosted ? "hosted" : "embedded");
        std::optional<HostedAccountService> service;
        if (hosted)
            service.emplace();
        const std::string email = "unverified" + std::to_string(++account) + "@vantrel.test";
        // With false, makeAccount skips sendMail and the address stays unverified, so the right
        // password leads to the question instead of the home screen.
        makeAccount(email, "secret1", false);
        navigator.replaceAll(new QLabel("start"));
        auto* screen = shown(new LoginScreen);
        screen->emailController->setText(QString::fromStdString(email));
        screen->passwordController->setText("secret1");
        screen->loginAction();
        ASSERT_TRUE(waitFor([&] { return dialogName() == "verifiedEmailPopup"; }));
        EXPECT_EQ(pathShownIn(topDialog()), hosted ? QString() : shownMailFolder());
        // The button is found by its label. If none matches, nothing is clicked and the wait for
        // the toast below fails.
        for (QPushButton* button : topDialog()->findChildren<QPushButton*>())
            if (button->text() == "Resend Email")
                button->click();
        const QString resent = hosted
            ? "Verification email sent!"
            : "Verification mail saved in the mail folder. Its link works while Vantrel is running.";
        EXPECT_TRUE(waitFor([&] { return Toast::currentMessage() == resent; }));
        closeDialogs();
        // Ends whatever sign-in the login screen left, so the next pass begins with nobody signed
        // in.
        backend_test::awaitFuture(AuthenticationHelper().signOut());
    }
}
