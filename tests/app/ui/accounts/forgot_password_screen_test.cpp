/*
 * Covers both ends of the password-reset form: a sent mail returns to the page below, while a
 * missing or unknown address keeps the form open.
 */
#include "account_screen_fixture.h"

#include "ui/accounts/forgot_password_screen.h"

#include <QLineEdit>

namespace {

class ForgotPasswordScreenTest : public AccountScreenFixture {
protected:
    ForgotPasswordScreen* open()
    {
        navigator.push(new QLabel("login"));
        // The success test recognises this label by its object name once the form has gone.
        navigator.current()->setObjectName("login");
        return shown(new ForgotPasswordScreen);
    }
};

} // namespace

TEST_F(ForgotPasswordScreenTest, aSentMailReturnsToSignInWithTheHostedServicesToast)
{
    HostedAccountService hosted;
    makeAccount("officer@vantrel.test", "secret1", true);
    ForgotPasswordScreen* screen = open();
    screen->emailController->setText("officer@vantrel.test");
    screen->sendPressed();
    ASSERT_TRUE(waitFor([&] { return topName() == "login"; }));
    EXPECT_EQ(Toast::currentMessage(), "Password sent to the provided email");
}

TEST_F(ForgotPasswordScreenTest, aRefusalKeepsTheScreenWithTheServicesText)
{
    ForgotPasswordScreen* screen = open();
    screen->sendPressed();
    // Read without waiting, because an empty field is refused inside sendPressed() itself.
    EXPECT_EQ(Toast::currentMessage(), "Please enter your email");
    screen->emailController->setText(" nobody@vantrel.test");
    screen->sendPressed();
    ASSERT_TRUE(waitFor([&] { return Toast::currentMessage() == "There is no account with this email address."; }));
    EXPECT_EQ(topName(), "ForgotPasswordScreen");
    // The leading blank is still there, so the field keeps exactly what was typed after a refusal.
    EXPECT_EQ(screen->emailController->text(), " nobody@vantrel.test");
    EXPECT_FALSE(screen->isLoading);
}
