/*
 * Asks for an address, has the account service send the reset mail and then leaves the page.
 * sendPressed() checks the input and starts the request; a refusal or failure keeps the page open
 * with a toast, so the user can correct the address and try again, while success goes on to
 * passwordMailSent(). That method closes the page first and reports afterwards, by dialog or toast
 * depending on how the service delivers its mail.
 */
#include "ui/accounts/forgot_password_screen.h"

#include "common/accounts/account_service_texts.h"
#include "kit/dialogs/navigator.h"
#include "kit/look/app_logo.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "ui/accounts/account_form_parts.h"
#include "ui/accounts/account_mail_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

ForgotPasswordScreen::ForgotPasswordScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("ForgotPasswordScreen");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    AccountFormParts::addBackBar(this, outer);

    auto* centre = new QHBoxLayout;
    auto* layout = AccountFormParts::centredColumn(centre);
    outer->addLayout(centre);
    outer->addStretch();

    layout->setSpacing(10);
    auto* brand = new QHBoxLayout;
    brand->addStretch();
    brand->addWidget(new AppLogo(70));
    auto* product = new QLabel("Vantrel");
    FontConstStyle::setRole(product, TextRole::productTitle);
    brand->addWidget(product);
    brand->addStretch();
    layout->addLayout(brand);
    layout->addSpacing(12);
    auto* heading = new QLabel("Forgot Password?");
    FontConstStyle::setRole(heading, TextRole::heading);
    layout->addWidget(heading);
    auto* hint = new QLabel("Enter your email to recover your password.");
    hint->setWordWrap(true);
    FontConstStyle::setRole(hint, TextRole::hint);
    layout->addWidget(hint);
    layout->addSpacing(8);
    emailController = AccountFormParts::addField(layout, "Email", "Email", "email");
    auto* send = new QPushButton("Send");
    send->setObjectName("sendButton");
    send->setProperty("buttonSize", "send");
    connect(send, &QPushButton::clicked, this, &ForgotPasswordScreen::sendPressed);
    // Return in the field takes the same path as the button, so the checks in sendPressed() cover
    // both.
    connect(emailController, &QLineEdit::returnPressed, this, &ForgotPasswordScreen::sendPressed);
    layout->addSpacing(16);
    layout->addWidget(send, 0, Qt::AlignCenter);
}

void ForgotPasswordScreen::setLoading(bool loading)
{
    isLoading = loading;
    CommonWidget::loadingWidget(this, loading);
}

void ForgotPasswordScreen::passwordMailSent()
{
    const AccountServiceTexts& texts = AccountServiceTexts::current();
    // Fetched before closePage(), while this page still belongs to the navigator. The dialog below
    // takes the navigator as its parent, since a dialog on the closed page would go with it.
    Navigator* navigator = Navigator::of(this);
    Navigator::closePage(this);
    // A toast cannot hold a path to copy, so a mail saved as a file is named in a dialog over the
    // sign-in screen.
    if (texts.namesMailFolder)
        AccountMailDialog::show(navigator, "passwordResetMailDialog", QString::fromStdString(texts.passwordResetTitle),
            QString::fromStdString(texts.passwordResetSent), "OK");
    else
        CommonWidget::commonToast(QString::fromStdString(texts.passwordResetSent));
}

void ForgotPasswordScreen::sendPressed()
{
    // setLoading() does not disable the button or the field's Return key, so this check is what
    // stops a second request while the first is pending.
    if (isLoading)
        return;
    if (emailController->text().isEmpty()) {
        CommonWidget::commonToast("Please enter your email");
        return;
    }
    setLoading(true);
    // The address goes to the service exactly as typed.
    auth_.forgotPassword(emailController->text().toStdString())
        .then(life_.context(), life_([this](const std::optional<std::string>& refusal) {
            // Loading ends before the outcome is handled, because on success passwordMailSent()
            // closes this page and the overlay belongs to it.
            setLoading(false);
            if (refusal) {
                CommonWidget::commonToast(QString::fromStdString(*refusal));
                return;
            }
            passwordMailSent();
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) {
            // Reached by an exception from the request and also by one thrown in the callback
            // above, since onFailed() covers the whole chain before it.
            setLoading(false);
            CommonWidget::commonToast(QString::fromUtf8(error.what()));
        }));
}

#include "moc_forgot_password_screen.cpp"
