/*
 * Drives the registration form from its local checks to the new account's document and the
 * verification screen. The form is checked first, then the connection, then the account service,
 * and only an accepted sign-up reaches the patrol cleanup. The refusal tests therefore look at the
 * cleanup list as well as the toast or dialog. Another test follows the way back to sign-in, which
 * replaces the whole stack.
 */
#include "account_screen_fixture.h"

#include "platform/services/firestore_client.h"
#include "ui/accounts/email_verification_screen.h"
#include "ui/accounts/login_screen.h"
#include "ui/accounts/register_screen.h"

#include "kit/widgets/toggle_switch.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

class RegisterScreenTest : public AccountScreenFixture {
protected:
    RegisterScreen* open() { return shown(new RegisterScreen); }
    // Sets every field, so one screen can be reused for several cases without leftovers. Company
    // and designation are fixed and filled, so they never cause the "required" refusal.
    static void fill(RegisterScreen* screen, const QString& email, const QString& password, const QString& confirm,
        bool terms, const QString& name = "A. Officer")
    {
        screen->nameController->setText(name);
        screen->companyController->setText("Reefer Lines");
        screen->designationController->setText("Second Officer");
        screen->emailController->setText(email);
        screen->passwordController->setText(password);
        screen->confirmPasswordController->setText(confirm);
        screen->termsSwitch->setChecked(terms);
    }
};

} // namespace

TEST_F(RegisterScreenTest, checksTheFormInOrder)
{
    // Each row passes the checks before its own and fails its own and all later ones, so the toast
    // reveals the order. The third row, for example, has a good address, but "secret1 " differs
    // from "secret1" by a blank and the terms are off: the mismatch must be reported.
    struct Case {
        const char* what;
        QString name, email, password, confirm;
        bool terms;
        const char* toast;
    } cases[] = {
        { "empty name before a bad address", "", "bad", "a", "b", false, "All fields are required" },
        { "bad address before a mismatch", "N", " a@b.test", "a", "b", false, "Please enter valid email" },
        { "mismatch before the terms", "N", "a@b.test", "secret1 ", "secret1", false, "Passwords do not match" },
        { "terms last", "N", "a@b.test", "secret1", "secret1", false, "Please accept the terms and conditions" },
    };
    RegisterScreen* screen = open();
    for (const Case& c : cases) {
        fill(screen, c.email, c.password, c.confirm, c.terms, c.name);
        screen->registerAction();
        // The four toasts differ, so a message left from the previous row cannot pass for this
        // one.
        EXPECT_EQ(Toast::currentMessage(), c.toast) << c.what;
        EXPECT_FALSE(screen->isLoading) << c.what;
    }
    EXPECT_TRUE(patrolCleanups.empty());
    EXPECT_FALSE(AuthenticationHelper().getUser().has_value());
}

TEST_F(RegisterScreenTest, theEmailPatternAcceptsAndRefusesAsItShould)
{
    struct Case {
        const char* email;
        bool valid;
    } cases[] = { { "officer@vantrel.test", true }, { "OFFICER@VANTREL.TEST", true }, { "a@b.c", false },
        { "a@b", false }, { "a..b@vantrel.test", false }, { "a@[10.0.0.1]", true },
        { "\"an officer\"@ship.test", true }, { " a@b.test", false }, { "müller@exämple.test", false } };
    for (const Case& c : cases)
        EXPECT_EQ(RegisterScreen::isValidEmail(QString::fromUtf8(c.email)), c.valid) << c.email;
}

TEST_F(RegisterScreenTest, aNewAccountGetsItsDocumentAndTheVerificationScreen)
{
    RegisterScreen* screen = open();
    // Three blanks count as a filled name: only a truly empty one is refused.
    fill(screen, "new@vantrel.test", "secret1", "secret1", true, "   ");
    screen->registerAction();
    ASSERT_TRUE(waitFor([&] { return topName() == "EmailVerificationScreen"; }));
    EXPECT_EQ(navigator.depth(), 2) << "registration stays below";
    EXPECT_EQ(patrolCleanups, std::vector<bool> { true });

    auto user = AuthenticationHelper().getUser();
    ASSERT_TRUE(user);
    FirestoreDocument document = backend_test::awaitFuture(FirestoreClient::get("UserData", user->uid));
    ASSERT_TRUE(document.exists);
    EXPECT_EQ(document.data["userId"], user->uid);
    EXPECT_TRUE(document.data["id"].is_null());
    EXPECT_EQ(document.data["name"], "   ") << "blanks are stored as typed";
    EXPECT_EQ(document.data["email"], "new@vantrel.test");
    EXPECT_FALSE(document.data.contains("password"));
    // Thirteen digits mean milliseconds since 1970, as for any present-day time; seconds would
    // give ten.
    EXPECT_EQ(document.data["registrationTime"].get<std::string>().size(), 13u);
}

TEST_F(RegisterScreenTest, loginStartsANewSignInAloneOnTheStack)
{
    // Both screens are held by QPointer because the test ends by watching them being destroyed.
    QPointer<LoginScreen> first = shown(new LoginScreen);
    QPointer<RegisterScreen> screen = open();
    QPushButton* login = nullptr;
    for (QPushButton* button : screen->findChildren<QPushButton*>())
        if (button->text() == "Login")
            login = button;
    ASSERT_NE(login, nullptr);
    login->click();
    // Neither the registration nor the sign-in screen under it stays: the sign-in screen has no way back.
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(topName(), "LoginScreen");
    // Both sign-in screens report the same name, so only the pointer shows that a new one was made
    // and the old one not brought back.
    EXPECT_NE(navigator.current(), first.data());
    // The screens may outlive their removal from the stack for a moment, so their destruction is
    // waited for.
    ASSERT_TRUE(waitFor([&] { return first.isNull() && screen.isNull(); }));
}

TEST_F(RegisterScreenTest, aRefusedSignUpLeavesThePatrolStoreAlone)
{
    makeAccount("taken@vantrel.test", "secret1", false);
    RegisterScreen* screen = open();
    fill(screen, "taken@vantrel.test", "secret1", "secret1", true);
    screen->registerAction();
    ASSERT_TRUE(
        waitFor([&] { return Toast::currentMessage() == "An account with this email address already exists."; }));
    EXPECT_FALSE(screen->isLoading);
    // An empty list shows that local patrol data is touched only after the service has accepted
    // the sign-up.
    EXPECT_TRUE(patrolCleanups.empty());
    EXPECT_EQ(topName(), "RegisterScreen");
}

TEST_F(RegisterScreenTest, offlineWithTheHostedServiceTouchesNothing)
{
    HostedAccountService hosted;
    connection->isOnline = false;
    RegisterScreen* screen = open();
    fill(screen, "new@vantrel.test", "secret1", "secret1", true);
    screen->registerAction();
    EXPECT_EQ(dialogName(), "noInternetPopup");
    EXPECT_FALSE(screen->isLoading);
    EXPECT_TRUE(patrolCleanups.empty());
    EXPECT_FALSE(AuthenticationHelper().getUser().has_value());
}
