/*
 * Builds a labelled input with an error line below it, using a one-line or a multi-line editor
 * according to maxLines. Just one of the two editor pointers is set, and text(), setText() and
 * editor() choose by it. Typing in the one-line editor passes through formatEdit(), which compares
 * with lastText_, the text after the previous change. Errors appear only when the owner calls
 * validate().
 */
#include "common/common_widget_text_field.h"

#include "common/color_const.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

CommonWidgetTextField::CommonWidgetTextField(
    const QString& label, bool enabled, int windowHeight, Options options, QWidget* parent)
    : QWidget(parent)
    , options_(std::move(options))
    , error_(new QLabel)
{
    auto* layout = new QVBoxLayout(this);
    // Gaps scale with the window height in whole pixels: at 800 this is 8, and the gap under the
    // label is 800 * 6 / 1000 = 4.
    layout->setContentsMargins(0, windowHeight / 100, 0, 0);
    layout->setSpacing(0);
    auto* title = new QLabel(label);
    title->setStyleSheet("font-size: 16px; font-weight: 700;");
    layout->addWidget(title);
    layout->addSpacing(windowHeight * 6 / 1000);

    // The style selects by object name, so each editor must be named commonTextField or it loses
    // its border. The grey is read once, at construction.
    const QString fieldStyle = QStringLiteral("#commonTextField { border: 1px solid %1; border-radius: 8px;"
                                              " padding: 14px 12px; background: transparent; }"
                                              "#commonTextField:focus { border: 2px solid #0077B6; }")
                                   .arg(ColorConst::greyColor(this).name());
    if (options_.maxLines > 1) {
        plainEdit_ = new QPlainTextEdit;
        plainEdit_->setPlaceholderText(label);
        // Room for maxLines rows plus 32 pixels for padding and border: three rows of 17 pixels
        // give 83.
        plainEdit_->setFixedHeight(plainEdit_->fontMetrics().lineSpacing() * options_.maxLines + 32);
        plainEdit_->setEnabled(enabled);
        plainEdit_->setObjectName("commonTextField");
        plainEdit_->setStyleSheet(fieldStyle);
        layout->addWidget(plainEdit_);
    } else {
        lineEdit_ = new QLineEdit;
        lineEdit_->setPlaceholderText(label);
        lineEdit_->setEnabled(enabled);
        lineEdit_->setObjectName("commonTextField");
        lineEdit_->setStyleSheet(fieldStyle);
        if (options_.maxLength > 0)
            lineEdit_->setMaxLength(options_.maxLength);
        // The pattern also accepts unfinished input such as "", "-" or ".", since a number is
        // typed one character at a time. Code that reads the value must expect these.
        if (options_.numbersOnly)
            lineEdit_->setValidator(
                new QRegularExpressionValidator(QRegularExpression("[-+]?[0-9]*[.]?[0-9]*"), lineEdit_));
        // textEdited reports user edits only, so the setText() call inside formatEdit() does not
        // start it again.
        connect(lineEdit_, &QLineEdit::textEdited, this, &CommonWidgetTextField::formatEdit);
        layout->addWidget(lineEdit_);
    }
    error_->setStyleSheet("color: #D32F2F; font-size: 12px;");
    error_->setWordWrap(true);
    error_->hide();
    layout->addWidget(error_);
    layout->addSpacing(windowHeight * 5 / 1000);
    // Focus given to this widget goes on to the editor, which must exist by now.
    setFocusProxy(editor());
}

void CommonWidgetTextField::formatEdit(const QString& edited)
{
    QString text = edited;
    int position = lineEdit_->cursorPosition();
    if (options_.capitalizeCharacters)
        text = text.toUpper();
    // The formatters run as a chain, each receiving the result of the one before, already in
    // capitals if that option is set. They may also move the cursor position.
    for (const auto& formatter : options_.inputFormatters)
        formatter->formatEditUpdate(lastText_, text, position);
    if (text != edited) {
        lineEdit_->setText(text);
        // setText() puts the cursor at the end, so it is moved back, limited to the new length:
        // position 5 in a text cut to 3 characters becomes 3.
        lineEdit_->setCursorPosition(qMin(position, static_cast<int>(text.size())));
    }
    // Read back from the editor because its maximum length may have shortened the text.
    lastText_ = lineEdit_->text();
}

QString CommonWidgetTextField::text() const
{
    return lineEdit_ ? lineEdit_->text() : plainEdit_->toPlainText();
}

void CommonWidgetTextField::setText(const QString& text)
{
    if (lineEdit_)
        lineEdit_->setText(text);
    else
        plainEdit_->setPlainText(text);
    lastText_ = text;
}

bool CommonWidgetTextField::validate()
{
    std::optional<QString> message;
    if (options_.validator)
        message = options_.validator(text());
    error_->setText(message.value_or(QString()));
    // The presence of a message decides, not its content: an empty message still makes the field
    // invalid. Without a validator the field is valid and any old error is cleared.
    error_->setVisible(message.has_value());
    return !message;
}

QString CommonWidgetTextField::errorText() const
{
    // isHidden() looks at the label's own state, so an error is reported even while the
    // surrounding window is not shown.
    return error_->isHidden() ? QString() : error_->text();
}

QWidget* CommonWidgetTextField::editor() const
{
    if (lineEdit_)
        return lineEdit_;
    return plainEdit_;
}
