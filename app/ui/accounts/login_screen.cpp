/*
 * Signs a user in and decides what happens to the data the previous account left on this machine.
 * loginAction() checks the input and the connection, signs in and reloads the account;
 * afterVerifiedCheck() then stops at a popup for an unverified address, or goes on to the home
 * screen, clearing local data first when another account was the last to sign in. The loading
 * state spans this whole chain, so each way out of it calls setLoading(false). install() hands the
 * application the factories for this screen and the profile screen and must run before either
 * route is used.
 */
#include "ui/accounts/login_screen.h"

#include "common/accounts/account_service_texts.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/navigator.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "platform/services/link_opener.h"
#include "platform/services/window_close_handler.h"
#include "platform/settings/keys/home_keys.h"
#include "platform/settings/keys/sign_in_keys.h"
#include "platform/settings/preferences_store.h"
#include "ui/accounts/account_form_parts.h"
#include "ui/accounts/forgot_password_screen.h"
#include "ui/accounts/mail_folder_notice.h"
#include "ui/accounts/profile_screen.h"
#include "ui/accounts/register_screen.h"
#include "ui/plan/home/home_route_arguments.h"
#include "ui/plan/home/home_routes.h"
#include "ui/splash_routes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Completes with true only for "Yes". A dialog that ends without a choice yields an invalid
// QVariant, which counts as "No", so the window stays open.
QFuture<bool> askToExit()
{
    auto* dialog = new ModalDialog(nullptr, true);
    dialog->setObjectName("exitDialog");
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(20);
    auto* title = new QLabel("Do you want to exit?");
    FontConstStyle::setRole(title, TextRole::dialogTitle);
    layout->addWidget(title);
    auto* buttons = new QHBoxLayout;
    auto* no = AccountFormParts::textButton("No");
    auto* yes = AccountFormParts::textButton("Yes");
    // Enter keeps the window open: leaving takes a deliberate "Yes".
    no->setDefault(true);
    QObject::connect(no, &QPushButton::clicked, dialog, [dialog] { dialog->finish(false); });
    QObject::connect(yes, &QPushButton::clicked, dialog, [dialog] { dialog->finish(true); });
    buttons->addStretch();
    buttons->addWidget(no);
    buttons->addWidget(yes);
    layout->addLayout(buttons);
    return dialog->showModal().then([](const QVariant& choice) { return choice.isValid() && choice.toBool(); });
}

} // namespace

LoginScreen::LoginScreen(QWidget* parent)
    : GradientPage(parent)
{
    setObjectName("LoginScreen");

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* layout = AccountFormParts::scrollColumn(outer, 300);
    layout->addStretch();

    auto* form = AccountFormParts::addTitledCard(layout);
    emailController = AccountFormParts::addField(form, "Email", "Enter your email", "email");
    passwordController = AccountFormParts::addField(form, "Password", "Enter your password", "lock", true);
    // The eye keeps a reference to obscurePassword and flips it on each tap, which is why the flag
    // is a member and not a local of this constructor.
    AccountFormParts::addPasswordEye(passwordController, obscurePassword, true);

    auto* row = new QHBoxLayout;
    rememberBox_ = new QCheckBox("Remember me");
    rememberBox_->setChecked(rememberMe);
    connect(rememberBox_, &QCheckBox::toggled, this, [this](bool on) { rememberMe = on; });
    auto* forgot = AccountFormParts::textButton("Forgot password?");
    connect(forgot, &QPushButton::clicked, this, [this] { Navigator::of(this)->push(new ForgotPasswordScreen); });
    row->addWidget(rememberBox_);
    row->addStretch();
    row->addWidget(forgot);
    form->addLayout(row);

    loginButton_ = new QPushButton("Login");
    loginButton_->setObjectName("loginButton");
    loginButton_->setProperty("buttonSize", "tall");
    loginButton_->setDefault(true);
    connect(loginButton_, &QPushButton::clicked, this, &LoginScreen::loginAction);
    // Return in the password field bypasses the button, so disabling loginButton_ does not block
    // it; the isLoading check in loginAction() does.
    connect(passwordController, &QLineEdit::returnPressed, this, &LoginScreen::loginAction);
    form->addWidget(loginButton_);

    auto* registerRow = new QHBoxLayout;
    registerRow->addStretch();
    registerRow->addWidget(new QLabel("Don’t have an account? "));
    auto* registerButton = AccountFormParts::textButton("Register");
    connect(registerButton, &QPushButton::clicked, this, [this] { Navigator::of(this)->push(new RegisterScreen); });
    registerRow->addWidget(registerButton);
    registerRow->addStretch();
    form->addLayout(registerRow);

    AccountFormParts::addContactButton(this, layout);
    layout->addStretch();

    getRememberMeData();
    // askToExit is a free function that holds no pointer to this screen, so the handler can still
    // be called after the screen has been replaced by the home screen.
    WindowCloseHandler::install(askToExit);
}

// Registers factories and creates no screen itself; each call of a factory builds a new one.
void LoginScreen::install()
{
    AuthenticationHelper::installAccountState();
    SplashRoutes::setLoginScreen([] { return new LoginScreen; });
    // The drawer opens it only once the record is read.
    HomeRoutes::set(HomeTarget::ProfileScreen, [](const HomeRouteArguments& arguments) -> QWidget* {
        // Arguments without a user give an empty LoginUserDetail, so the profile screen can be
        // built even then.
        return new ProfileScreen(arguments.user.value_or(LoginUserDetail {}));
    });
}

// With no remembered address the field becomes empty. The password field is cleared in either
// case, as no password is restored.
void LoginScreen::getRememberMeData()
{
    emailController->setText(
        QString::fromStdString(PreferencesStore::instance().getString(PreferenceKeys::rememberMeEmail).value_or("")));
    passwordController->clear();
}

void LoginScreen::setLoading(bool loading)
{
    isLoading = loading;
    loginButton_->setEnabled(!loading);
    CommonWidget::loadingWidget(this, loading);
}

// The common end for exceptions from signing in, reloading and the clean-up: the form becomes
// usable again and the user stays on this screen.
void LoginScreen::failed(const std::exception& error)
{
    setLoading(false);
    CommonWidget::commonToast(QString::fromUtf8(error.what()));
}

void LoginScreen::loginAction()
{
    if (isLoading)
        return;
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    if (emailController->text().isEmpty() || passwordController->text().isEmpty()) {
        CommonWidget::commonToast("Enter email and password");
        return;
    }
    setLoading(true);
    // Offline, the call has already shown its dialog, so only the loading state set just above has
    // to be taken back.
    if (!AccountFormParts::onlineOrExplain(this)) {
        setLoading(false);
        return;
    }
    // Spaces around the address are cut, as they slip in easily when pasting, but the password
    // goes as typed because a space can be part of it.
    auth_.signIn(emailController->text().trimmed().toStdString(), passwordController->text().toStdString())
        .then(life_.context(), life_([this](const std::optional<std::string>& refusal) {
            if (refusal) {
                setLoading(false);
                CommonWidget::commonToast(QString::fromStdString(*refusal));
                return;
            }
            currentUser = auth_.getUser();
            // The reload fetches the current verified flag, which may have changed since the
            // account was last read. This chain needs its own onFailed(): the outer callback
            // returns nothing, so the outer chain does not see a failure in here.
            auth_.reloadUser()
                .then(life_.context(), life_([this](const std::optional<AuthUser>& user) { afterVerifiedCheck(user); }))
                .onFailed(life_.context(), life_([this](const std::exception& error) { failed(error); }));
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) { failed(error); }));
}

// Three cases follow for a verified user. With no last id stored, or with the same one, the local
// data stays and the login proceeds at once. With "A" stored and "B" signing in, A's data is
// cleared first, and only then is "B" stored.
void LoginScreen::afterVerifiedCheck(const std::optional<AuthUser>& user)
{
    if (!user || !user->emailVerified) {
        setLoading(false);
        verifiedEmailPopup();
        return;
    }
    currentUser = user;
    auto lastUserId = PreferencesStore::instance().getString(PreferenceKeys::lastUserId);
    // The id is copied into the lambda because `user` is a reference that may be gone by the time
    // the clean-up ends. Storing the id is left to this step on purpose: if the clean-up fails,
    // the old id remains, and the next login sees the mismatch and clears again.
    auto proceed = [this, uid = user->uid] {
        PreferencesStore::instance().setString(PreferenceKeys::lastUserId, uid);
        rememberEmail();
        navigateToHome();
        setLoading(false);
    };
    if (!lastUserId || *lastUserId == user->uid) {
        proceed();
        return;
    }
    clearLocalAppDataOnly()
        .then(life_.context(), life_(proceed))
        .onFailed(life_.context(), life_([this](const std::exception& error) { failed(error); }));
}

void LoginScreen::rememberEmail()
{
    // Only the address is remembered, never the password; after the clean-up of another account, so
    // the new account's address is the one kept.
    PreferencesStore& preferences = PreferencesStore::instance();
    // An unticked box also deletes an address kept by an earlier login, so the next start shows an
    // empty field.
    if (rememberMe)
        preferences.setString(PreferenceKeys::rememberMeEmail, emailController->text().trimmed().toStdString());
    else
        preferences.remove(PreferenceKeys::rememberMeEmail);
}

// The preferences are removed at once, while the patrol store is emptied in the background;
// callers must wait for the future before showing the new account its home screen.
QFuture<void> LoginScreen::clearLocalAppDataOnly()
{
    PreferencesStore& preferences = PreferencesStore::instance();
    for (PreferenceKey key : { PreferenceKeys::rememberMeEmail, PreferenceKeys::rememberMePassword,
             PreferenceKeys::userType, PreferenceKeys::loginTime })
        preferences.remove(key);
    // Keeps the previous account's id through the clean-up; afterVerifiedCheck() replaces it once
    // the future has succeeded.
    preferences.setString(PreferenceKeys::lastUserId, preferences.getString(PreferenceKeys::lastUserId).value_or(""));
    // The flag includes the patrol runs, so none of the previous account's runs carry over. Until
    // the patrol module has installed its cleaner, this call clears nothing.
    return AccountFormParts::cleanPatrolDatabase(true);
}

void LoginScreen::navigateToHome()
{
    PreferencesStore::instance().setBool(PreferenceKeys::isNewUser, false);
    Navigator::of(this)->replaceAll(SplashRoutes::homeScreen(false, false));
}

// Opened after a sign-in that succeeded but whose address is unverified. The loading state is
// already off, so the form can be used again once the dialog is closed.
void LoginScreen::verifiedEmailPopup()
{
    auto* dialog = new ModalDialog(this, true);
    dialog->setObjectName("verifiedEmailPopup");
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    auto* title = new QLabel("Verify your Email");
    title->setAlignment(Qt::AlignCenter);
    FontConstStyle::setRole(title, TextRole::dialogTitle);
    layout->addWidget(title);
    auto* text = new QLabel("You must verify your email before continuing.");
    text->setWordWrap(true);
    FontConstStyle::setRole(text, TextRole::dialogContent);
    layout->addWidget(text);
    MailFolderNotice::addIfMailsAreFiles(layout);
    auto* buttons = new QHBoxLayout;
    auto* check = AccountFormParts::textButton("Check again");
    auto* resend = AccountFormParts::textButton("Resend Email");
    // Opens a mail link without an address and closes the dialog. The verified flag is not read
    // here; the next press of "Login" does that.
    connect(check, &QPushButton::clicked, dialog, [dialog] {
        openLink("mailto:");
        dialog->finish();
    });
    connect(resend, &QPushButton::clicked, dialog, [this, dialog] {
        // Told only while the dialog is open.
        QPointer<ModalDialog> open(dialog);
        // The dialog stays open while the mail is sent. The callbacks are bound to the screen's
        // life_, which can outlast the dialog, so they hold a QPointer, which turns null when the
        // dialog is deleted, rather than the raw pointer.
        auth_.sendMail()
            .then(life_.context(), life_([open](const std::optional<std::string>& refusal) {
                if (open)
                    CommonWidget::commonToast(
                        QString::fromStdString(refusal ? *refusal : AccountServiceTexts::current().verificationResent));
            }))
            .onFailed(life_.context(), life_([open](const std::exception& error) {
                if (open)
                    CommonWidget::commonToast(QString::fromUtf8(error.what()));
            }));
    });
    buttons->addStretch();
    buttons->addWidget(check);
    buttons->addWidget(resend);
    layout->addLayout(buttons);
    dialog->showModal();
}

#include "moc_login_screen.cpp"
