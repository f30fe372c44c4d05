/*
 * Collects the form for a new account and carries it through a chain of asynchronous steps:
 * sign-up, user record, verification mail, next screen. registerAction checks the input first and
 * then holds isLoading until the chain ends, which keeps a second run out. A refused sign-up just
 * shows a toast; a failure in the record or mail step goes to undoRegistration, which tries to
 * delete both record and account before it releases the form. currentUser and userDetail carry the
 * new account between these steps.
 */
#include "ui/accounts/register_screen.h"

#include "kit/dialogs/navigator.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/toggle_switch.h"
#include "platform_base/version_info.h"
#include "ui/accounts/account_form_parts.h"
#include "ui/accounts/email_verification_screen.h"
#include "ui/accounts/login_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

RegisterScreen::RegisterScreen(QWidget* parent)
    : GradientPage(parent)
{
    setObjectName("RegisterScreen");

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* layout = AccountFormParts::scrollColumn(outer, 300);

    auto* form = AccountFormParts::addTitledCard(layout);
    // A field's icon takes the brand blue once the field holds text.
    nameController = AccountFormParts::addField(form, "Full Name", "Full Name", "person", false, true);
    companyController = AccountFormParts::addField(form, "Company Name", "Company Name", "business", false, true);
    designationController = AccountFormParts::addField(form, "Designation", "Designation", "badge", false, true);
    emailController = AccountFormParts::addField(form, "Email", "Email", "email", false, true);
    passwordController = AccountFormParts::addField(form, "Password", "Password", "lock", true, true);
    AccountFormParts::addPasswordEye(passwordController, obscurePassword, false);
    confirmPasswordController
        = AccountFormParts::addField(form, "Confirm Password", "Confirm Password", "lock_reset", true, true);
    // Enter in any field submits, as on the sign-in screen.
    for (QLineEdit* field : { nameController, companyController, designationController, emailController,
             passwordController, confirmPasswordController })
        connect(field, &QLineEdit::returnPressed, this, &RegisterScreen::registerAction);

    auto* terms = new QHBoxLayout;
    // One wrapping line of text with the link in it, so a narrow window keeps the whole link readable.
    // The link takes the theme's link colour, underlined.
    auto* termsText = new QLabel("I agree to the <a href=\"terms\">Terms &amp; Conditions</a>");
    termsText->setObjectName("termsLine");
    termsText->setWordWrap(true);
    termsText->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // QLabel emits linkActivated here rather than opening the target itself, so "terms" is just a
    // name. Without a terms screen the click does nothing.
    connect(termsText, &QLabel::linkActivated, this, [this] {
        if (QWidget* screen = AccountFormParts::termsScreen())
            Navigator::of(this)->push(screen);
    });
    terms->addWidget(termsText, 1);
    termsSwitch = new ToggleSwitch;
    termsSwitch->setAccessibleName("Accept the terms and conditions");
    // registerAction reads termsAccepted, not the switch, so this connection is what makes an
    // accepted switch count.
    connect(termsSwitch, &ToggleSwitch::toggled, this, [this](bool on) { termsAccepted = on; });
    terms->addWidget(termsSwitch);
    form->addLayout(terms);

    createButton_ = new QPushButton("Create Account");
    createButton_->setObjectName("createAccountButton");
    createButton_->setProperty("buttonSize", "tall");
    createButton_->setDefault(true);
    connect(createButton_, &QPushButton::clicked, this, &RegisterScreen::registerAction);
    form->addWidget(createButton_);

    auto* loginRow = new QHBoxLayout;
    loginRow->addStretch();
    loginRow->addWidget(new QLabel("Already have an account? "));
    auto* login = AccountFormParts::textButton("Login");
    // A new sign-in flow: the new sign-in screen alone on the stack, as after a sign-out (the one under this
    // screen has no way back to it).
    connect(login, &QPushButton::clicked, this, [this] { Navigator::of(this)->replaceAll(new LoginScreen); });
    loginRow->addWidget(login);
    loginRow->addStretch();
    form->addLayout(loginRow);

    AccountFormParts::addContactButton(this, layout);
}

bool RegisterScreen::isValidEmail(const QString& email)
{
    static const QRegularExpression pattern(
        R"(^(([^<>()[\]\\.,;:\s@\"]+(\.[^<>()[\]\\.,;:\s@\"]+)*)|(\".+\"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)");
    return pattern.match(email).hasMatch();
}

// The address is trimmed, while the other texts are stored as typed. Both stamps come from one
// `now`: the time as decimal milliseconds since the epoch, so one second after it is "1000", and
// the date as local text.
LoginUserDetail RegisterScreen::newUserRecord(const std::string& uid, const QString& email, const QString& name,
    const QString& company, const QString& designation, const QDateTime& now, const std::string& versionName,
    const std::string& versionCode)
{
    LoginUserDetail record;
    record.userId = uid;
    record.email = email.trimmed().toStdString();
    record.name = name.toStdString();
    record.company = company.toStdString();
    record.designation = designation.toStdString();
    record.registrationTime = std::to_string(now.toMSecsSinceEpoch());
    record.createAccountDate = AccountFormParts::accountDateText(now.toLocalTime()).toStdString();
    record.versionName = versionName;
    record.versionCode = versionCode;
    return record;
}

// Disabling the button alone would not be enough: Enter in a field reaches registerAction
// directly, where isLoading stops it.
void RegisterScreen::setLoading(bool loading)
{
    isLoading = loading;
    createButton_->setEnabled(!loading);
    CommonWidget::loadingWidget(this, loading);
}

void RegisterScreen::failed(const std::exception& error)
{
    setLoading(false);
    CommonWidget::commonToast(QString::fromUtf8(error.what()));
}

// Runs beside the registration without being waited for: a failed clean-up is logged and does not
// stop the sign-up. The handler captures nothing, so it can run after the screen is gone.
void RegisterScreen::clearAllData()
{
    AccountFormParts::cleanPatrolDatabase(true).onFailed(
        [](const std::exception& error) { qWarning("patrol store clean-up failed: %s", error.what()); });
}

// The form checks stop at the first failure with one toast. They come before the loading state is
// set, so they can return without releasing anything.
void RegisterScreen::registerAction()
{
    if (isLoading)
        return;
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    for (QLineEdit* field : { nameController, companyController, designationController, emailController,
             passwordController, confirmPasswordController }) {
        if (field->text().isEmpty()) {
            CommonWidget::commonToast("All fields are required");
            return;
        }
    }
    if (!isValidEmail(emailController->text())) {
        CommonWidget::commonToast("Please enter valid email");
        return;
    }
    if (passwordController->text() != confirmPasswordController->text()) {
        CommonWidget::commonToast("Passwords do not match");
        return;
    }
    if (!termsAccepted) {
        CommonWidget::commonToast("Please accept the terms and conditions");
        return;
    }
    // From here on each way out has to release the loading state, or the button stays disabled.
    setLoading(true);
    if (!AccountFormParts::onlineOrExplain(this)) {
        setLoading(false);
        return;
    }
    const VersionInfo& version = VersionInfo::current();
    // The address is trimmed but the password is not, as a space may belong to it. The result is
    // empty on success and otherwise holds the text of the refusal.
    auth_.signUp(emailController->text().trimmed().toStdString(), passwordController->text().toStdString())
        .then(life_.context(),
            life_([this, versionName = version.versionName, versionCode = version.versionCode](
                      const std::optional<std::string>& refusal) {
                // A refused sign-up leaves nothing to undo. The ready future gives this branch the
                // same return type as the other, and the outer unwrap flattens whichever comes
                // back.
                if (refusal) {
                    setLoading(false);
                    CommonWidget::commonToast(QString::fromStdString(*refusal));
                    return QtFuture::makeReadyFuture();
                }
                // Only a new account makes the patrol data of the previous one obsolete.
                clearAllData();
                currentUser = auth_.getUser();
                userDetail = newUserRecord(currentUser ? currentUser->uid : std::string(), emailController->text(),
                    nameController->text(), companyController->text(), designationController->text(),
                    QDateTime::currentDateTime(), versionName, versionCode);
                // All or nothing: when the record or the mail cannot be done, the new account is deleted again so
                // that a retry with the same address works.
                return UserDataCollection::addUserData(*userDetail)
                    .then(life_.context(), life_([this] { return auth_.sendMail(); }))
                    .unwrap()
                    .then(life_.context(), life_([this](const std::optional<std::string>& refusal) {
                        if (refusal) {
                            // The loading state stays on here; undoRegistration releases it once
                            // the deletions are over.
                            undoRegistration(QString::fromStdString(*refusal));
                            return;
                        }
                        setLoading(false);
                        Navigator* navigator = Navigator::of(this);
                        // The steps before this take time; if another screen is on top by then,
                        // the verification screen is not pushed over it.
                        if (navigator && navigator->current() == this)
                            navigator->push(new EmailVerificationScreen(*userDetail));
                    }))
                    .onFailed(life_.context(), life_([this](const std::exception& error) {
                        // Catches failures of the record or mail step. Handled here, they do not
                        // reach the outer onFailed, which shows a toast but would leave the new
                        // account in place.
                        undoRegistration(QString::fromUtf8(error.what()));
                    }));
            }))
        .unwrap()
        .onFailed(life_.context(), life_([this](const std::exception& error) { failed(error); }));
}

// Deletes the record, then the account. The first onFailed turns a failed record deletion into a
// log line and lets the chain go on, so the account deletion is still tried. The user sees
// `failure`, the reason registration stopped; problems met while undoing go to the log. Both
// endings release the loading state.
void RegisterScreen::undoRegistration(const QString& failure)
{
    UserDataCollection::deleteByEmail(userDetail && userDetail->email ? *userDetail->email : std::string())
        .onFailed(
            [](const std::exception& error) { qWarning("removing the new user record failed: %s", error.what()); })
        .then(life_.context(), life_([this] { return auth_.deleteAccount(); }))
        .unwrap()
        .then(life_.context(), life_([this, failure](const std::optional<std::string>& refusal) {
            if (refusal)
                qWarning("removing the new account was refused: %s", refusal->c_str());
            userDetail.reset();
            currentUser.reset();
            setLoading(false);
            CommonWidget::commonToast(failure);
        }))
        .onFailed(life_.context(), life_([this, failure](const std::exception& error) {
            qWarning("removing the new account failed: %s", error.what());
            setLoading(false);
            CommonWidget::commonToast(failure);
        }));
}

#include "moc_register_screen.cpp"
