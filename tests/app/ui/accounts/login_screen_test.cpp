/*
 * Signs in through the login form and checks what each outcome leaves behind in the preferences,
 * the patrol cleanups and the navigator. The stored last user id decides whether local data is
 * cleared: a different id clears it, while the same id or none does not. An unverified address, a
 * wrong password or a missing connection stops the flow before home is reached. Successful
 * sign-ins are polled for, whereas refusals made by the form itself are read straight after the
 * call.
 */
#include "account_screen_fixture.h"
#include "platform/settings/keys/bay_view_keys.h"
#include "platform/settings/keys/home_keys.h"
#include "platform/settings/keys/sign_in_keys.h"
#include "support/top_dialog.h"

#include <QCheckBox>
#include <QPushButton>

#include "ui/accounts/login_screen.h"

#include <QLineEdit>

namespace {

class LoginScreenTest : public AccountScreenFixture {
protected:
    LoginScreen* open() { return shown(new LoginScreen); }
    // Returns as soon as the action has started, so a caller expecting an answer from the account
    // service must wait for it.
    void signIn(LoginScreen* screen, const QString& email, const QString& password)
    {
        screen->emailController->setText(email);
        screen->passwordController->setText(password);
        screen->loginAction();
    }
};

} // namespace

TEST_F(LoginScreenTest, anUnverifiedAccountGetsTheVerifyDialogAndStaysHere)
{
    HostedAccountService hosted;
    makeAccount("new@vantrel.test", "secret1", false);
    // Another account's id would trigger the clearing if the sign-in went through. That it
    // survives, with no cleanup recorded, shows the unverified case stops earlier.
    PreferencesStore::instance().setString(PreferenceKeys::lastUserId, "someone-else");
    LoginScreen* screen = open();
    signIn(screen, "  new@vantrel.test ", "secret1");
    ASSERT_TRUE(waitFor([&] { return dialogName() == "verifiedEmailPopup"; }));
    EXPECT_TRUE(dialogShows("Verify your Email"));
    EXPECT_TRUE(dialogShows("You must verify your email before continuing."));
    EXPECT_EQ(topName(), "LoginScreen");
    EXPECT_FALSE(screen->isLoading);
    EXPECT_EQ(PreferencesStore::instance().getString(PreferenceKeys::lastUserId), "someone-else");
    EXPECT_TRUE(AuthenticationHelper().getUser().has_value()) << "the account stays signed in";
    EXPECT_TRUE(patrolCleanups.empty());
    // "Resend Email" answers with its toast.
    for (QPushButton* button : topDialog()->findChildren<QPushButton*>())
        if (button->text() == "Resend Email")
            button->click();
    EXPECT_TRUE(waitFor([&] { return Toast::currentMessage() == "Verification email sent!"; }));
}

TEST_F(LoginScreenTest, anotherVerifiedAccountClearsLocalDataAndGoesHome)
{
    const std::string uid = makeAccount("officer@vantrel.test", "secret1", true);
    PreferencesStore& preferences = PreferencesStore::instance();
    preferences.setString(PreferenceKeys::lastUserId, "previous-account");
    // Placeholder values make a removal visible: a key that was never set would pass the later
    // containsKey checks without proving anything.
    for (PreferenceKey key : { PreferenceKeys::rememberMeEmail, PreferenceKeys::rememberMePassword,
             PreferenceKeys::userType, PreferenceKeys::loginTime })
        preferences.setString(key, "x");
    preferences.setString(PreferenceKeys::filterContainerList, "kept");
    LoginScreen* screen = open();
    EXPECT_EQ(screen->emailController->text(), "x") << "the remembered address fills the field";
    signIn(screen, "officer@vantrel.test", "secret1");
    ASSERT_TRUE(waitFor([&] { return topName() == "home 0 0"; }));
    EXPECT_EQ(navigator.depth(), 1);
    // Exactly one entry is expected, so a second cleanup in the same sign-in would fail here too.
    EXPECT_EQ(patrolCleanups, std::vector<bool> { true });
    for (PreferenceKey key :
        { PreferenceKeys::rememberMePassword, PreferenceKeys::userType, PreferenceKeys::loginTime })
        EXPECT_FALSE(preferences.containsKey(key)) << key.name();
    // Left out of the loop above because the remember box starts ticked: the old "x" is replaced
    // by the new address and the key exists again.
    EXPECT_EQ(preferences.getString(PreferenceKeys::rememberMeEmail), "officer@vantrel.test")
        << "the new account's, not the old";
    EXPECT_EQ(preferences.getString(PreferenceKeys::filterContainerList), "kept");
    EXPECT_EQ(preferences.getString(PreferenceKeys::lastUserId), uid);
    EXPECT_EQ(preferences.getBool(PreferenceKeys::isNewUser), false);
}

TEST_F(LoginScreenTest, theSameOrAFirstAccountClearsNothing)
{
    const std::string uid = makeAccount("officer@vantrel.test", "secret1", true);
    // The first pass has no stored id, the second has the id of the account signing in. Both must
    // leave the cleanup list empty and end with the same id stored.
    for (std::optional<std::string> last : { std::optional<std::string>(), std::optional<std::string>(uid) }) {
        if (last)
            PreferencesStore::instance().setString(PreferenceKeys::lastUserId, *last);
        else
            PreferencesStore::instance().remove(PreferenceKeys::lastUserId);
        signIn(open(), "officer@vantrel.test", "secret1");
        // open() has put a new sign-in screen on top, so the home page left by the first pass
        // cannot satisfy this wait in the second.
        ASSERT_TRUE(waitFor([&] { return topName() == "home 0 0"; }));
        EXPECT_TRUE(patrolCleanups.empty());
        EXPECT_EQ(PreferencesStore::instance().getString(PreferenceKeys::lastUserId), uid);
    }
}

TEST_F(LoginScreenTest, rememberMeFillsTheAddressAtTheNextSignInAndUntickedForgetsIt)
{
    makeAccount("officer@vantrel.test", "secret1", true);
    // The unticked case sits between two ticked ones so that it starts with an address already
    // stored; an empty field afterwards proves that the address was removed, not merely never
    // written.
    const struct {
        bool ticked;
        QString shownNext;
    } cases[] = { { true, "officer@vantrel.test" }, { false, "" }, { true, "officer@vantrel.test" } };
    for (const auto& c : cases) {
        LoginScreen* screen = open();
        EXPECT_TRUE(screen->rememberMe) << "the box starts ticked";
        for (QCheckBox* box : screen->findChildren<QCheckBox*>())
            if (box->text() == "Remember me")
                box->setChecked(c.ticked);
        signIn(screen, "  officer@vantrel.test ", "secret1");
        ASSERT_TRUE(waitFor([&] { return topName() == "home 0 0"; }));
        LoginScreen* next = open();
        // The address was typed with blanks around it and comes back without them, so it is the
        // trimmed form that is remembered.
        EXPECT_EQ(next->emailController->text(), c.shownNext) << c.ticked;
        EXPECT_TRUE(next->passwordController->text().isEmpty());
        EXPECT_FALSE(PreferencesStore::instance().containsKey(PreferenceKeys::rememberMePassword));
    }
}

TEST_F(LoginScreenTest, showsTheServicesTextForAWrongPassword)
{
    makeAccount("officer@vantrel.test", "secret1", true);
    LoginScreen* screen = open();
    // The trailing blank makes the password wrong: passwords are compared as typed, unlike the
    // address, which is trimmed.
    signIn(screen, "officer@vantrel.test", "secret1 ");
    ASSERT_TRUE(waitFor([&] { return Toast::currentMessage() == "The password is not correct."; }));
    EXPECT_FALSE(screen->isLoading);
    EXPECT_EQ(topName(), "LoginScreen");
}

TEST_F(LoginScreenTest, asksForBothFieldsAndExplainsOfflineWithTheHostedService)
{
    LoginScreen* screen = open();
    signIn(screen, "officer@vantrel.test", "");
    EXPECT_EQ(Toast::currentMessage(), "Enter email and password");
    // Created only after the empty-password check, which needs no service. From here on the
    // sign-in depends on the connection.
    HostedAccountService hosted;
    connection->isOnline = false;
    connection->connectivityResults = { ConnectivityResult::none };
    signIn(screen, "officer@vantrel.test", "secret1");
    // No wait is needed, since the offline dialog opens before loginAction() returns.
    EXPECT_EQ(dialogName(), "noInternetPopup");
    EXPECT_TRUE(dialogShows("No internet connection. Please connect to the internet and try again."));
    EXPECT_FALSE(screen->isLoading);
}
