#include "ui/accounts/profile_screen.h"

#include "common/accounts/authentication.h"
#include "common/accounts/connection_check.h"
#include "common/look/color_const.h"
#include "common/look/font_const_style.h"
#include "common/look/material_icons.h"
#include "platform/dialogs/loading_overlay.h"
#include "platform/dialogs/navigator.h"
#include "platform/dialogs/toast.h"
#include "ui/accounts/account_form_parts.h"
#include "ui/splash_routes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

std::optional<qint64> wholeMilliseconds(const std::optional<std::string>& text)
{
    if (!text || text->empty())
        return std::nullopt;
    bool ok = false;
    qint64 value = QString::fromStdString(*text).toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

nlohmann::ordered_json ProfileScreen::updateFields(const LoginUserDetail& user, const QString& name,
    const QString& company, const QString& designation, const QDateTime& now)
{
    nlohmann::ordered_json fields { { "name", name.toStdString() }, { "company", company.toStdString() },
        { "designation", designation.toStdString() } };
    if (user.createAccountDate)
        return fields;
    // A registration time that is not a whole number counts as missing: the record gets fresh stamps.
    if (auto registered = wholeMilliseconds(user.registrationTime)) {
        fields["createAccountDate"]
            = AccountFormParts::accountDateText(QDateTime::fromMSecsSinceEpoch(*registered).toLocalTime())
                  .toStdString();
        return fields;
    }
    fields["createAccountDate"] = AccountFormParts::accountDateText(now.toLocalTime()).toStdString();
    fields["registrationTime"] = std::to_string(now.toMSecsSinceEpoch());
    return fields;
}

namespace {

// The round badge over the form: a ring and a faint fill of the primary colour around the person icon.
QPixmap personBadge(const QColor& primary)
{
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
    painter.drawEllipse(QRectF(1, 1, 118, 118));
    MaterialIcons::paint(painter, QRectF(30, 30, 60, 60), "person", primary);
    return badge;
}

} // namespace

ProfileScreen::ProfileScreen(LoginUserDetail record, QWidget* parent)
    : QWidget(parent)
    , user(std::move(record))
{
    setObjectName("ProfileScreen");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* bar = new QHBoxLayout;
    bar->addWidget(AccountFormParts::backButton(this));
    auto* title = new QLabel("Profile");
    FontConstStyle::setRole(title, TextRole::screenTitle);
    bar->addWidget(title);
    bar->addStretch();
    editButton_ = AccountFormParts::textButton(QString());
    editButton_->setIcon(MaterialIcons::icon("edit", ColorConst::of(ColorRole::accentText, this)));
    editButton_->setToolTip("Edit Profile");
    editButton_->setAccessibleName("Edit Profile");
    connect(editButton_, &QPushButton::clicked, this, [this] { setEditing(true); });
    bar->addWidget(editButton_);
    outer->addLayout(bar);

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

    nameController = AccountFormParts::addField(layout, "Full Name", "Enter your full name");
    emailController = AccountFormParts::addField(layout, "Email Address", "Enter your email");
    companyController = AccountFormParts::addField(layout, "Company", "Enter your company name");
    designationController = AccountFormParts::addField(layout, "Designation", "Enter your designation");
    nameController->setText(QString::fromStdString(user.name.value_or("")));
    emailController->setText(QString::fromStdString(user.email.value_or("")));
    companyController->setText(QString::fromStdString(user.company.value_or("")));
    designationController->setText(QString::fromStdString(user.designation.value_or("")));
    emailController->setReadOnly(true);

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
    redraw();
}

void ProfileScreen::redraw()
{
    editButton_->setVisible(!isEditing);
    buttons_->setVisible(isEditing);
    for (QLineEdit* field : { nameController, companyController, designationController })
        field->setReadOnly(!isEditing);
    // The theme greys the text of a field that cannot be changed; its rule is read at polish time.
    for (QLineEdit* field : { nameController, emailController, companyController, designationController }) {
        field->setProperty("mutedWhenReadOnly", true);
        field->style()->unpolish(field);
        field->style()->polish(field);
    }
}

void ProfileScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), ColorConst::greyShade(this));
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
    LoadingOverlay::setBusy(this, true);
    const auto fields = updateFields(user, nameController->text(), companyController->text(),
        designationController->text(), QDateTime::currentDateTime());
    UserDataCollection::updateUserFields(user.userId.value_or(""), fields)
        .then(this,
            [this] {
                isLoading = false;
                LoadingOverlay::setBusy(this, false);
                Navigator::of(this)->replaceAll(SplashRoutes::homeScreen(true, false));
            })
        .onFailed(this, [this](const std::exception& error) {
            isLoading = false;
            LoadingOverlay::setBusy(this, false);
            Toast::show(QString::fromUtf8(error.what()));
        });
}
