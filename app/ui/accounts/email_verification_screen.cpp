/*
 * Holds a newly registered user on one page until the account service reports the address as
 * verified. The window's return to the foreground and the "Continue" button both go through
 * checkVerified(), which reloads the account and then either routes home by verifiedStep() or runs
 * the fallback it was given. For "Continue" the fallback sends the link again; the window's return
 * has none. The button handlers switch the loading state on and the callback that ends the chain
 * switches it off, so a new path through the chain must also end in setLoading(false).
 */
#include "ui/accounts/email_verification_screen.h"

#include "common/accounts/account_service_texts.h"
#include "kit/dialogs/navigator.h"
#include "kit/look/app_logo.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "platform/settings/keys/home_keys.h"
#include "platform/settings/preferences_store.h"
#include "ui/accounts/account_form_parts.h"
#include "ui/accounts/account_mail_dialog.h"
#include "ui/accounts/mail_folder_notice.h"
#include "ui/splash_routes.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

EmailVerificationScreen::EmailVerificationScreen(LoginUserDetail detail, QWidget* parent)
    : QWidget(parent)
    , userDetail(std::move(detail))
{
    setObjectName("EmailVerificationScreen");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    AccountFormParts::addBackBar(this, outer);

    auto* centre = new QHBoxLayout;
    auto* layout = AccountFormParts::centredColumn(centre);
    outer->addStretch();
    outer->addLayout(centre);
    outer->addStretch();

    layout->setSpacing(16);
    layout->addWidget(new AppLogo(80), 0, Qt::AlignHCenter);
    auto* heading = new QLabel("Verify Your Email");
    heading->setAlignment(Qt::AlignCenter);
    FontConstStyle::setRole(heading, TextRole::heading);
    layout->addWidget(heading);
    auto* text = new QLabel(QString::fromStdString(AccountServiceTexts::current().verificationNotice));
    text->setObjectName("verificationNotice");
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    FontConstStyle::setRole(text, TextRole::body);
    layout->addWidget(text);
    MailFolderNotice::addIfMailsAreFiles(layout);

    auto* buttons = new QHBoxLayout;
    auto* resend = new QPushButton("Resend Link");
    auto* proceed = AccountFormParts::outlinedButton("Continue");
    resend->setFixedHeight(48);
    proceed->setFixedHeight(48);
    resend->setMinimumWidth(0);
    proceed->setMinimumWidth(0);
    resend->setDefault(true);
    connect(resend, &QPushButton::clicked, this, &EmailVerificationScreen::resendPressed);
    connect(proceed, &QPushButton::clicked, this, &EmailVerificationScreen::continuePressed);
    buttons->addWidget(resend, 1);
    buttons->addWidget(proceed, 1);
    layout->addLayout(buttons);

    // Deferred to the next turn of the event loop, so the dialog opens over a finished screen and
    // not from inside its constructor. With the screen as context, the call is dropped if the
    // screen is destroyed first.
    QTimer::singleShot(0, this, &EmailVerificationScreen::showSpamWarningDialog);
    listener_
        = connect(qApp, &QGuiApplication::applicationStateChanged, this, &EmailVerificationScreen::onStateChanged);
}

// The connection is cut here because QObject would cut it only in its own destructor, after auth_
// and life_ are gone; a state change in between would run onStateChanged() on destroyed members.
EmailVerificationScreen::~EmailVerificationScreen()
{
    disconnect(listener_);
}

void EmailVerificationScreen::showSpamWarningDialog()
{
    const AccountServiceTexts& texts = AccountServiceTexts::current();
    AccountMailDialog::show(this, "spamWarningDialog", QString::fromStdString(texts.mailDialogTitle),
        QString::fromStdString(texts.mailDialogText), "OK, Got it");
}

void EmailVerificationScreen::setLoading(bool loading)
{
    isLoading = loading;
    CommonWidget::loadingWidget(this, loading);
}

// The stored user is read twice: before the reload, so that currentUser is set while the answer is
// pending, and after it, when the verified flag is fresh. A failed reload shows a toast and does
// not run `otherwise`, so no mail goes out on an unknown state.
void EmailVerificationScreen::checkVerified(std::function<void()> otherwise)
{
    currentUser = auth_.getUser();
    auth_.reloadUser()
        .then(life_.context(), life_([this, otherwise](const std::optional<AuthUser>&) {
            currentUser = auth_.getUser();
            // With "Continue" and an unverified address, `otherwise` sends the link and that chain
            // ends the loading state. From onStateChanged() it is empty and must be tested, since
            // calling an empty std::function throws.
            if (currentUser && currentUser->emailVerified)
                verifiedStep();
            else if (otherwise)
                otherwise();
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) {
            setLoading(false);
            CommonWidget::commonToast(QString::fromStdString(AuthenticationHelper::failureText(error)));
        }));
}

void EmailVerificationScreen::onStateChanged(Qt::ApplicationState state)
{
    // The signal also reports the change to inactive or hidden; reloading then would be too early,
    // as the user is just leaving to read the mail.
    if (state != Qt::ApplicationActive)
        return;
    checkVerified({});
}

void EmailVerificationScreen::continuePressed()
{
    setLoading(true);
    checkVerified([this] { sendActivationLinkFromEmail(); });
}

void EmailVerificationScreen::resendPressed()
{
    setLoading(true);
    sendActivationLinkFromEmail();
}

void EmailVerificationScreen::sendActivationLinkFromEmail()
{
    // An empty optional means the mail was accepted, a text is the service's refusal to show as it
    // stands, and an exception is a call that failed. All three end the loading state.
    auth_.sendMail()
        .then(life_.context(), life_([this](const std::optional<std::string>& refusal) {
            setLoading(false);
            CommonWidget::commonToast(
                QString::fromStdString(refusal ? *refusal : AccountServiceTexts::current().verificationSent));
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) {
            setLoading(false);
            CommonWidget::commonToast(QString::fromUtf8(error.what()));
        }));
}

void EmailVerificationScreen::verifiedStep()
{
    setLoading(false);
    // A check started by the window's return and one started by "Continue" may both succeed; only
    // the first, while the screen is still on the stack, routes.
    Navigator* navigator = Navigator::of(this);
    if (!navigator || !navigator->pages().contains(this))
        return;
    // Differs from a login on the sign-in screen, which stores false here and also passes false as
    // the second argument of homeScreen().
    PreferencesStore::instance().setBool(PreferenceKeys::isNewUser, true);
    Navigator::of(this)->replaceAll(SplashRoutes::homeScreen(false, true));
}

#include "moc_email_verification_screen.cpp"
