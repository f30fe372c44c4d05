#pragma once

#include "common/accounts/authentication.h"
#include "kit/look/gradient_page.h"
#include "platform/core/lifetime.h"

#include <QWidget>
#include <optional>

class ToggleSwitch;
class QLineEdit;
class QPushButton;

// Creates an account: checks the form, signs up, writes the user's "UserData" document, sends the
// verification mail and opens the verification screen.
class RegisterScreen : public GradientPage {
    Q_OBJECT
public:
    explicit RegisterScreen(QWidget* parent = nullptr);

    // The e-mail pattern, matched against the whole, untrimmed text.
    static bool isValidEmail(const QString& email);
    // The record registration writes for a new account; it never holds a password.
    static LoginUserDetail newUserRecord(const std::string& uid, const QString& email, const QString& name,
        const QString& company, const QString& designation, const QDateTime& now, const std::string& versionName,
        const std::string& versionCode);

    QLineEdit* nameController;
    QLineEdit* companyController;
    QLineEdit* designationController;
    QLineEdit* emailController;
    QLineEdit* passwordController;
    QLineEdit* confirmPasswordController;
    ToggleSwitch* termsSwitch;
    bool obscurePassword = true;
    bool isLoading = false;
    bool termsAccepted = false;
    std::optional<AuthUser> currentUser;
    std::optional<LoginUserDetail> userDetail;

    void registerAction();

private:
    void setLoading(bool loading);
    void clearAllData();
    void failed(const std::exception& error);
    void undoRegistration(const QString& failure);

    AuthenticationHelper auth_;
    QPushButton* createButton_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
