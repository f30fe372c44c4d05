/*
 * Wraps a one-line or multi-line editor behind one interface, with formatters, a length limit,
 * callbacks and a border that follows the palette. Just one editor is created, and the other
 * pointer stays null. In both cases lastText_ holds the earlier text that formatters compare with.
 * The multi-line editor does its work in one textChanged handler guarded by formatting_, while the
 * one-line editor splits it between user edits and all changes. applyStyle() runs at construction
 * and again when the palette or style changes.
 */
#include "common/custom_text_form_field.h"

#include "common/color_const.h"
#include "common/text_input_formatter.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QVBoxLayout>

CustomTextFormField::CustomTextFormField(bool enabled, Options options, QWidget* parent)
    : QWidget(parent)
    , options_(std::move(options))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The multiline keyboard type alone is enough to get the large editor, even with maxLines at
    // 1.
    if (options_.maxLines > 1 || options_.keyboardType == KeyboardType::multiline) {
        plainEdit_ = new QPlainTextEdit;
        plainEdit_->setObjectName("customTextFormField");
        const int lines = qMax(1, options_.maxLines);
        plainEdit_->setFixedHeight(plainEdit_->fontMetrics().lineSpacing() * lines + 24);
        connect(plainEdit_, &QPlainTextEdit::textChanged, this, [this] {
            // setPlainText() below emits textChanged again. Without this flag the handler would
            // enter itself and format its own result.
            if (formatting_)
                return;
            QString text = plainEdit_->toPlainText();
            QTextCursor cursor = plainEdit_->textCursor();
            int position = cursor.position();
            for (const auto& formatter : options_.inputFormatters)
                formatter->formatEditUpdate(lastText_, text, position);
            // The limit is checked after formatting, and an edit that breaks it is refused as a
            // whole, not cut. With a limit of 10 and 9 characters present, pasting 3 gives 12, so
            // the text goes back to the 9.
            if (options_.maxLength > 0 && text.size() > options_.maxLength) {
                text = lastText_;
                position = qMin(position, static_cast<int>(text.size()));
            }
            if (text != plainEdit_->toPlainText()) {
                formatting_ = true;
                plainEdit_->setPlainText(text);
                cursor = plainEdit_->textCursor();
                // setPlainText() resets the cursor, so it is put back, no further than the end of
                // the text.
                cursor.setPosition(qMin(position, static_cast<int>(text.size())));
                plainEdit_->setTextCursor(cursor);
                formatting_ = false;
            }
            // A refused edit, or one the formatters undid, ends up equal to the earlier text and
            // is not announced.
            if (text == lastText_)
                return;
            lastText_ = text;
            emit textChanged(text);
            if (options_.onChanged)
                options_.onChanged(text);
        });
        layout->addWidget(plainEdit_);
    } else {
        lineEdit_ = new QLineEdit;
        lineEdit_->setObjectName("customTextFormField");
        if (options_.maxLength > 0)
            lineEdit_->setMaxLength(options_.maxLength);
        // Both patterns accept the empty text. signedDecimal takes a point or a comma, so "-2.5"
        // and "-2,5" can both arrive and the reader must handle either.
        if (options_.keyboardType == KeyboardType::number)
            lineEdit_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), lineEdit_));
        else if (options_.keyboardType == KeyboardType::signedDecimal)
            lineEdit_->setValidator(
                new QRegularExpressionValidator(QRegularExpression("[-+]?[0-9]*[.,]?[0-9]*"), lineEdit_));
        // Only user edits come here, so onChanged is not called for text set by the program; the
        // textChanged signal below covers both.
        connect(lineEdit_, &QLineEdit::textEdited, this, [this](const QString& edited) {
            QString text = edited;
            int position = lineEdit_->cursorPosition();
            for (const auto& formatter : options_.inputFormatters)
                formatter->formatEditUpdate(lastText_, text, position);
            if (text != edited) {
                lineEdit_->setText(text);
                lineEdit_->setCursorPosition(qMin(position, static_cast<int>(text.size())));
            }
            lastText_ = lineEdit_->text();
            if (options_.onChanged)
                options_.onChanged(lastText_);
        });
        connect(lineEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
            lastText_ = text;
            emit textChanged(text);
        });
        connect(lineEdit_, &QLineEdit::returnPressed, this, [this] {
            if (options_.onFieldSubmitted)
                options_.onFieldSubmitted(lineEdit_->text());
        });
        layout->addWidget(lineEdit_);
    }
    setFocusProxy(editor());
    setEnabledField(enabled);
    applyStyle();
}

QString CustomTextFormField::text() const
{
    return lineEdit_ ? lineEdit_->text() : plainEdit_->toPlainText();
}

// The two editors react differently. In the one-line editor the text bypasses formatters and
// onChanged. In the multi-line editor the textChanged handler runs, so formatters, the length
// limit and onChanged all apply.
void CustomTextFormField::setText(const QString& text)
{
    if (lineEdit_)
        lineEdit_->setText(text);
    else
        plainEdit_->setPlainText(text);
    lastText_ = text;
}

void CustomTextFormField::setEnabledField(bool enabled)
{
    editor()->setEnabled(enabled);
    editor()->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
}

QWidget* CustomTextFormField::editor() const
{
    if (lineEdit_)
        return lineEdit_;
    return plainEdit_;
}

// The border colour is written into the style sheet as text, so it has to be rebuilt when the look
// switches between light and dark.
void CustomTextFormField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyStyle();
}

void CustomTextFormField::applyStyle()
{
    const QString line = ColorConst::greyColor(this).name();
    const QString style
        = QStringLiteral("#customTextFormField { font-size: 15px; font-weight: 500; background: transparent;"
                         " border: 1px solid %1; border-radius: 5px; padding: 8px 10px; }"
                         "#customTextFormField:focus, #customTextFormField:disabled { border: 1px solid %1; }")
              .arg(line);
    // Setting a style sheet itself raises a StyleChange event, which leads back here through
    // changeEvent(). The comparison ends that loop on the second pass.
    if (styleSheet() != style)
        setStyleSheet(style);
}
