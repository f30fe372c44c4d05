#pragma once

#include "common/accounts/authentication.h"
#include "kit/look/gradient_page.h"
#include "platform/core/lifetime.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The entrance for a user who is not signed in: signs in with e-mail and password, lets only a
// verified address through to the home screen, and empties the patrol store when an account other
// than the last one arrives.
class LoginScreen : public GradientPage {
    Q_OBJECT
public:
    explicit LoginScreen(QWidget* parent = nullptr);

    // Start-up hook of the accounts module: the account state of the splash comes from the account
    // service, the splash's sign-in route opens this screen, and the drawer's profile target the profile
    // screen with the signed-in user's record. Call before the root is built.
    static void install();

    QLineEdit* emailController;
    QLineEdit* passwordController;
    bool obscurePassword = true;
    bool isLoading = false;
    bool rememberMe = true;
    std::optional<AuthUser> currentUser;

    void getRememberMeData();
    void loginAction();

private:
    void setLoading(bool loading);
    void afterVerifiedCheck(const std::optional<AuthUser>& user);
    QFuture<void> clearLocalAppDataOnly();
    // A verified sign-in keeps the trimmed address for the next one while "Remember me" is ticked.
    void rememberEmail();
    void navigateToHome();
    void verifiedEmailPopup();
    void failed(const std::exception& error);

    AuthenticationHelper auth_;
    QPushButton* loginButton_;
    QCheckBox* rememberBox_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
