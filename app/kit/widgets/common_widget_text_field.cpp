/*
 * Stacks a label, a text field and a hidden error line, with spaces taken from the window's
 * height. The caller's options are split: some go to the inner field, while the number check and
 * the validator are handled here. validate() runs the validator on the current text and sets the
 * error line, which errorText() then reads back. labelled() gives a foreign field the same label
 * and spaces.
 */
#include "kit/widgets/common_widget_text_field.h"

#include "kit/look/font_const_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Copies what the inner field handles itself. The validator is left out, and the constructor has
// already moved it away when this runs.
TextFieldOptions fieldOptions(const CommonWidgetTextFieldOptions& options)
{
    TextFieldOptions field;
    field.inputFormatters = options.inputFormatters;
    field.maxLength = options.maxLength;
    field.maxLines = options.maxLines;
    field.capitalizeCharacters = options.capitalizeCharacters;
    return field;
}

// The label, with its space above and below, at the top of a field's column.
QVBoxLayout* labelledColumn(QWidget* box, const QString& label, int windowHeight)
{
    // The spaces are whole pixels in proportion to the window: a height of 800 gives 8 above the
    // label, and 800 * 6 / 1000 = 4 below it. Multiplying first matters, since 6 / 1000 alone is 0
    // in integers.
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, windowHeight / 100, 0, 0);
    layout->setSpacing(0);
    auto* title = new QLabel(label);
    FontConstStyle::setRole(title, TextRole::fieldLabel);
    layout->addWidget(title);
    layout->addSpacing(windowHeight * 6 / 1000);
    return layout;
}

} // namespace

CommonWidgetTextField::CommonWidgetTextField(
    const QString& label, bool enabled, int windowHeight, Options options, QWidget* parent)
    : QWidget(parent)
    , validator_(std::move(options.validator))
    , field_(new TextField(TextField::Look::labelled, enabled, fieldOptions(options)))
    , error_(new QLabel)
{
    QVBoxLayout* layout = labelledColumn(this, label, windowHeight);
    field_->setPlaceholderText(label);
    // Each part of the pattern is optional, so half-typed numbers such as "-" or "3." can be
    // entered, while a second point is refused. A field without a line edit gets no such check.
    if (options.numbersOnly && field_->lineEdit())
        field_->lineEdit()->setValidator(
            new QRegularExpressionValidator(QRegularExpression("[-+]?[0-9]*[.]?[0-9]*"), field_->lineEdit()));
    layout->addWidget(field_);
    FontConstStyle::setRole(error_, TextRole::error);
    error_->setWordWrap(true);
    error_->hide();
    layout->addWidget(error_);
    layout->addSpacing(windowHeight * 5 / 1000);
    // Focus given to the whole box lands in the field.
    setFocusProxy(field_);
}

// The box is returned without a parent, so the caller must place it; the given field becomes its
// child.
QWidget* CommonWidgetTextField::labelled(const QString& label, QWidget* field, int windowHeight)
{
    auto* box = new QWidget;
    QVBoxLayout* layout = labelledColumn(box, label, windowHeight);
    layout->addWidget(field);
    layout->addSpacing(windowHeight * 5 / 1000);
    return box;
}

QString CommonWidgetTextField::text() const
{
    return field_->text();
}

void CommonWidgetTextField::setText(const QString& text)
{
    field_->setText(text);
}

bool CommonWidgetTextField::validate()
{
    // Without a validator the text counts as valid. Validity hangs on whether a message is
    // present, not on its text, so an empty message still means invalid.
    std::optional<QString> message;
    if (validator_)
        message = validator_(text());
    error_->setText(message.value_or(QString()));
    error_->setVisible(message.has_value());
    return !message;
}

QString CommonWidgetTextField::errorText() const
{
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false while
    // the page around it is not shown, and a current error would be lost.
    return error_->isHidden() ? QString() : error_->text();
}

QWidget* CommonWidgetTextField::editor() const
{
    return field_->editor();
}

#include "moc_common_widget_text_field.cpp"
