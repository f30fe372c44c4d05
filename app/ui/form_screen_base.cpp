#include "ui/form_screen_base.h"

#include "kit/dialogs/navigator.h"
#include "kit/widgets/common_widget.h"
#include "ui/containers/container_form_parts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FormScreenBase::FormScreenBase(const QString& objectName, const QString& title, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    column_ = ContainerFormParts::page(this, title);
    column_->setSpacing(4);
}

CommonWidgetTextField* FormScreenBase::field(const QString& label) const
{
    return findChild<CommonWidgetTextField*>(label);
}

CommonWidgetTextField* FormScreenBase::createField(
    const QString& label, CommonWidgetTextField::Options options, bool enabled)
{
    auto* field = new CommonWidgetTextField(label, enabled, ContainerFormParts::fieldSpacingHeight, std::move(options));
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
    if (auto* edit = qobject_cast<QLineEdit*>(field->editor())) {
        edit->setReadOnly(true);
        edit->setCursor(Qt::PointingHandCursor);
    }
    ContainerFormParts::onTap(field->editor(), [field, onTap] { onTap(field); });
    return field;
}

QPushButton* FormScreenBase::addFootButton(const QString& text)
{
    column_->addSpacing(16);
    footButton_ = ContainerFormParts::footButton(text);
    footButton_->setObjectName("footButton");
    column_->addWidget(footButton_);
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

#include "moc_form_screen_base.cpp"
