/*
 * Fills a form from the user record passed in, switches it between viewing and editing, and writes
 * the changes to the user's document. isEditing decides what redraw shows, so it is changed
 * through setEditing, which does both. A save goes from savePressed, which holds back a second run
 * or one without a connection, to updateUserData, which sends what updateFields builds. Success
 * replaces the stack of screens with a home screen; failure leaves the form as typed for another
 * try.
 */
#include "ui/accounts/profile_screen.h"

#include "common/accounts/authentication.h"
#include "common/accounts/connection_check.h"
#include "kit/dialogs/navigator.h"
#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/look/material_icons.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/common_widget_app_bar.h"
#include "kit/widgets/text_field.h"
#include "ui/accounts/account_form_parts.h"
#include "ui/splash_routes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The whole text has to be a number: "1700000000000" gives that value, while "12.5", an empty text
// and a missing one give nothing. The ok flag is needed because a failed conversion also returns
// 0, which is a valid time.
std::optional<qint64> wholeMilliseconds(const std::optional<std::string>& text)
{
    if (!text || text->empty())
        return std::nullopt;
    bool ok = false;
    qint64 value = QString::fromStdString(*text).toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

// The three texts go in even when empty. The stamps depend on the record: an existing
// createAccountDate adds none, a readable registrationTime adds the date derived from it, and
// otherwise both are made from `now`.
nlohmann::ordered_json ProfileScreen::updateFields(const LoginUserDetail& user, const QString& name,
    const QString& company, const QString& designation, const QDateTime& now)
{
    nlohmann::ordered_json fields { { "name", name.toStdString() }, { "company", company.toStdString() },
        { "designation", designation.toStdString() } };
    if (user.createAccountDate)
        return fields;
    // A registration time that is not a whole number counts as missing: the record gets fresh stamps.
    if (auto registered = wholeMilliseconds(user.registrationTime)) {
        // Only the date is added, because the record already holds a usable registrationTime.
        fields["createAccountDate"]
            = AccountFormParts::accountDateText(QDateTime::fromMSecsSinceEpoch(*registered).toLocalTime())
                  .toStdString();
        return fields;
    }
    // Both stamps come from the same instant: the date as local text, the time as milliseconds
    // since the epoch, a form wholeMilliseconds can read back.
    fields["createAccountDate"] = AccountFormParts::accountDateText(now.toLocalTime()).toStdString();
    fields["registrationTime"] = std::to_string(now.toMSecsSinceEpoch());
    return fields;
}

namespace {

// The round badge over the form: a ring and a faint fill of the primary colour around the person icon.
QPixmap personBadge(const QColor& primary)
{
    // At ratio 2 the pixmap holds 240 by 240 pixels but is painted in 120 by 120 units, so the
    // coordinates below are logical ones and the badge stays sharp on dense screens.
    const qreal ratio = 2.0;
    QPixmap badge(QSize(120, 120) * ratio);
    badge.setDevicePixelRatio(ratio);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = primary;
    fill.setAlpha(26);
    painter.setBrush(fill);
    painter.setPen(QPen(primary, 2));
    // The pen is 2 wide and centred on the outline, so an inset of 1 makes the ring span exactly 0
    // to 120. The 60-unit icon below starts at (120 - 60) / 2 = 30.
    painter.drawEllipse(QRectF(1, 1, 118, 118));
    MaterialIcons::paint(painter, QRectF(30, 30, 60, 60), "person", primary);
    return badge;
}

// A caption over an outlined field with its icon at the start; read-only until the screen says otherwise.
QLineEdit* addProfileField(QVBoxLayout* layout, const QString& label, const QString& hint, const QString& icon)
{
    auto* caption = new QLabel(label);
    FontConstStyle::setRole(caption, TextRole::formLabel);
    TextFieldOptions options;
    // The caption text selects the keyboard, so renaming the "Email Address" label can change the
    // input type too.
    if (label.contains("Email"))
        options.keyboardType = TextFieldKeyboard::emailAddress;
    auto* field = new TextField(TextField::Look::profile, true, options);
    field->setPlaceholderText(hint);
    field->setLeadingIcon(icon, TextField::IconTint::primaryUnlessReadOnly);
    QLineEdit* edit = field->lineEdit();
    edit->setMinimumHeight(AccountFormParts::fieldHeight);
    edit->setAccessibleName(label);
    layout->addWidget(caption);
    layout->addWidget(field);
    return edit;
}

} // namespace

ProfileScreen::ProfileScreen(LoginUserDetail record, QWidget* parent)
    : QWidget(parent)
    , user(std::move(record))
{
    setObjectName("ProfileScreen");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    outer->setSpacing(0);
    auto* bar = new CommonWidgetAppBar("Profile", false);
    editButton_ = new QToolButton;
    editButton_->setObjectName("editProfileButton");
    editButton_->setIcon(MaterialIcons::icon("edit", ColorConst::onBlueColor()));
    editButton_->setIconSize(QSize(24, 24));
    editButton_->setAutoRaise(true);
    editButton_->setToolTip("Edit Profile");
    editButton_->setAccessibleName("Edit Profile");
    connect(editButton_, &QToolButton::clicked, this, [this] { setEditing(true); });
    bar->addAction(editButton_);
    outer->addWidget(bar);

    auto* layout = AccountFormParts::scrollColumn(outer);

    auto* badge = new QLabel;
    badge->setObjectName("profileBadge");
    badge->setFixedSize(120, 120);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(personBadge(ColorConst::of(ColorRole::primary, this)));
    layout->addWidget(badge, 0, Qt::AlignCenter);
    auto* heading = new QLabel("Profile Information");
    heading->setAlignment(Qt::AlignCenter);
    FontConstStyle::setRole(heading, TextRole::sectionHeading);
    layout->addWidget(heading);
    auto* subtitle = new QLabel("Update your personal information");
    subtitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(subtitle);

    nameController = addProfileField(layout, "Full Name", "Enter your full name", "person_outline");
    emailController = addProfileField(layout, "Email Address", "Enter your email", "email");
    companyController = addProfileField(layout, "Company", "Enter your company name", "business");
    designationController = addProfileField(layout, "Designation", "Enter your designation", "work_outline");
    nameController->setText(QString::fromStdString(user.name.value_or("")));
    emailController->setText(QString::fromStdString(user.email.value_or("")));
    companyController->setText(QString::fromStdString(user.company.value_or("")));
    designationController->setText(QString::fromStdString(user.designation.value_or("")));

    buttons_ = new QWidget;
    auto* row = new QHBoxLayout(buttons_);
    auto* cancel = AccountFormParts::outlinedButton("CANCEL");
    auto* save = new QPushButton("SAVE CHANGES");
    save->setDefault(true);
    cancel->setMinimumHeight(44);
    save->setMinimumHeight(44);
    connect(cancel, &QPushButton::clicked, this, [this] { setEditing(false); });
    connect(save, &QPushButton::clicked, this, &ProfileScreen::savePressed);
    row->addWidget(cancel, 1);
    row->addWidget(save, 1);
    layout->addWidget(buttons_);
    layout->addStretch();
    spinner_ = nullptr;

    if (ConnectionCheck* check = ConnectionCheck::of(this))
        connect(check, &ConnectionCheck::changed, this, [this] { update(); });
    // Needs the fields and buttons created above; with isEditing still false, the screen opens
    // read-only.
    redraw();
}

void ProfileScreen::redraw()
{
    editButton_->setVisible(!isEditing);
    buttons_->setVisible(isEditing);
    for (QLineEdit* field : { nameController, companyController, designationController })
        TextField::of(field)->setReadOnly(!isEditing);
    // The address stays read-only in both modes, and updateFields does not write it.
    TextField::of(emailController)->setReadOnly(true);
}

void ProfileScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), ColorConst::of(ColorRole::pageBackground, this));
}

void ProfileScreen::setEditing(bool editing)
{
    isEditing = editing;
    redraw();
}

void ProfileScreen::savePressed()
{
    if (isLoading)
        return;
    if (!AccountFormParts::onlineOrExplain(this))
        return;
    updateUserData();
}

void ProfileScreen::updateUserData()
{
    isLoading = true;
    CommonWidget::loadingWidget(this, true);
    const auto fields = updateFields(user, nameController->text(), companyController->text(),
        designationController->text(), QDateTime::currentDateTime());
    // The first handler runs on success, onFailed on an exception from the chain. Both release the
    // loading state first, and both are bound to life_, so they do not run on a destroyed screen.
    UserDataCollection::updateUserFields(user.userId.value_or(""), fields)
        .then(life_.context(), life_([this] {
            isLoading = false;
            CommonWidget::loadingWidget(this, false);
            // Comes last, since this screen is among those being replaced.
            Navigator::of(this)->replaceAll(SplashRoutes::homeScreen(true, false));
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) {
            isLoading = false;
            CommonWidget::loadingWidget(this, false);
            CommonWidget::commonToast(QString::fromUtf8(error.what()));
        }));
}

#include "moc_profile_screen.cpp"
