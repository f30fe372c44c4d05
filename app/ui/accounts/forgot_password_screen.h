#pragma once

#include "common/accounts/authentication.h"
#include "platform/core/lifetime.h"

#include <QWidget>

class QLineEdit;

// Has the account service send its password-reset mail to the address the user enters.
class ForgotPasswordScreen : public QWidget {
    Q_OBJECT
public:
    explicit ForgotPasswordScreen(QWidget* parent = nullptr);

    QLineEdit* emailController;
    bool isLoading = false;

    void sendPressed();

private:
    void setLoading(bool loading);
    // Back to the sign-in screen, which says where the mail went.
    void passwordMailSent();
    AuthenticationHelper auth_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
