#pragma once

#include "common/accounts/authentication.h"
#include "platform/core/lifetime.h"

#include <QWidget>
#include <optional>

class QMetaObject;

// Waits for a newly registered user to confirm the address: sends the mail again on request and
// checks the verified flag when the program comes back to the foreground and on "Continue".
class EmailVerificationScreen : public QWidget {
    Q_OBJECT
public:
    explicit EmailVerificationScreen(LoginUserDetail userDetail, QWidget* parent = nullptr);
    ~EmailVerificationScreen() override;

    LoginUserDetail userDetail;
    bool isLoading = false;
    std::optional<AuthUser> currentUser;

    void onStateChanged(Qt::ApplicationState state);
    void continuePressed();
    void resendPressed();
    void sendActivationLinkFromEmail();

private:
    void showSpamWarningDialog();
    void setLoading(bool loading);
    // Reloads the account; runs the verified step when the address is verified, else `otherwise`.
    void checkVerified(std::function<void()> otherwise);
    void verifiedStep();

    AuthenticationHelper auth_;
    QMetaObject::Connection listener_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
