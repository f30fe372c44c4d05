/*
 * Supplies the shared frame of the forms: a titled page, fields looked up by their label, a foot
 * button, a busy flag with its layer, and messages tied to one save attempt. Derived forms add
 * their fields first and the foot button last, then read the fields back by label. Messages told
 * during an attempt are remembered so that the next attempt can withdraw them.
 */
#include "ui/form_screen_base.h"

#include "kit/dialogs/navigator.h"
#include "kit/widgets/common_widget.h"
#include "platform/settings/preferences_store.h"
#include "ui/containers/container_form_parts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <string>
#include <utility>

FormScreenBase::FormScreenBase(const QString& objectName, const QString& title, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    column_ = ContainerFormParts::page(this, title);
    column_->setSpacing(4);
}

CommonWidgetTextField* FormScreenBase::field(const QString& label) const
{
    // Searches the whole widget tree beneath the form by object name, and gives null for an
    // unknown label. A field from createField() is found only once it has been placed in the
    // form's layout.
    return findChild<CommonWidgetTextField*>(label);
}

CommonWidgetTextField* FormScreenBase::createField(
    const QString& label, CommonWidgetTextField::Options options, bool enabled)
{
    auto* field = new CommonWidgetTextField(label, enabled, ContainerFormParts::fieldSpacingHeight, std::move(options));
    // The name is what field() searches for, so two fields with the same label could not be told
    // apart.
    field->setObjectName(label);
    return field;
}

CommonWidgetTextField* FormScreenBase::addField(
    const QString& label, CommonWidgetTextField::Options options, bool enabled)
{
    CommonWidgetTextField* field = createField(label, std::move(options), enabled);
    column_->addWidget(field);
    return field;
}

CommonWidgetTextField* FormScreenBase::addTapField(
    const QString& label, std::function<void(CommonWidgetTextField*)> onTap)
{
    CommonWidgetTextField* field = addField(label);
    // An editor that is not a line edit skips this step but still gets the tap handler.
    if (auto* edit = qobject_cast<QLineEdit*>(field->editor())) {
        edit->setReadOnly(true);
        edit->setCursor(Qt::PointingHandCursor);
    }
    // Both captures are copies, since the handler outlives this call.
    ContainerFormParts::onTap(field->editor(), [field, onTap] { onTap(field); });
    return field;
}

QPushButton* FormScreenBase::addFootButton(const QString& text)
{
    column_->addSpacing(16);
    footButton_ = ContainerFormParts::footButton(text);
    footButton_->setObjectName("footButton");
    column_->addWidget(footButton_);
    // The stretch takes the spare height and keeps the content at the top. Anything added to the
    // column afterwards would land beneath it.
    column_->addStretch(1);
    return footButton_;
}

void FormScreenBase::setBusy(bool busy)
{
    busy_ = busy;
    CommonWidget::loadingWidget(this, busy);
}

void FormScreenBase::closeForm(const QVariant& result)
{
    Navigator::closePage(this, result);
}

void FormScreenBase::startAttempt()
{
    // Toasts are withdrawn by their text, so the list holds exactly what was shown.
    for (const QString& message : std::as_const(told_))
        CommonWidget::withdrawToast(message);
    told_.clear();
}

void FormScreenBase::tellAttempt(const QString& message)
{
    told_ << message;
    CommonWidget::commonToast(message);
}

bool FormScreenBase::refusedWhileSettingsCannotBeSaved(const QString& what)
{
    // No value means the settings can be saved. Otherwise, with "voyage" as the argument, the
    // message begins "The voyage was not saved" and ends with the store's reason.
    const std::optional<std::string> problem = PreferencesStore::instance().whyChangesCannotBeSaved();
    if (!problem)
        return false;
    tellAttempt(
        QString("The %1 was not saved, since the settings cannot be: %2").arg(what, QString::fromStdString(*problem)));
    return true;
}

#include "moc_form_screen_base.cpp"
