/*
 * Wraps either a QLineEdit or a QPlainTextEdit, chosen once in the constructor, so exactly one of
 * the two pointers is set. A user's edit runs through userEdited(), which applies upper case, the
 * formatters and the multi-line length limit, writes a changed result back and then calls
 * onChanged; setText() skips those steps. Both paths update lastText_, the text the next edit is
 * compared with. The leading icon and the password eye exist only on a line edit, and
 * refreshIcons() redraws them when the text, the read-only state or the palette changes.
 */
#include "kit/widgets/text_field.h"

#include "kit/look/color_const.h"
#include "kit/look/material_icons.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int iconSize = 22;
constexpr int multiLinePadding = 28;

const char* lookName(TextField::Look look)
{
    switch (look) {
    case TextField::Look::outlined:
        return "outlined";
    case TextField::Look::labelled:
        return "labelled";
    case TextField::Look::profile:
        return "profile";
    case TextField::Look::filled:
        break;
    }
    // The filled look shares this return, which also covers a value outside the enum.
    return "filled";
}

} // namespace

TextField::TextField(Look look, bool enabled, Options options, QWidget* parent)
    : QWidget(parent)
    , options_(std::move(options))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // As high as its editor: a form's spare height goes elsewhere, not between label and field.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QWidget* editing = nullptr;
    // Either condition is enough: a multiline keyboard with maxLines 1 still gives a plain-text
    // edit, one line high. The validators and input hints further down apply to line edits only.
    if (options_.maxLines > 1 || options_.keyboardType == TextFieldKeyboard::multiline) {
        plainEdit_ = new QPlainTextEdit;
        // Tab moves on to the next field instead of typing a tab character.
        plainEdit_->setTabChangesFocus(true);
        const int lines = qMax(1, options_.maxLines);
        // With a line spacing of 18 and 3 lines the height is 18 * 3 + 28 = 82 px.
        plainEdit_->setFixedHeight(plainEdit_->fontMetrics().lineSpacing() * lines + multiLinePadding);
        connect(plainEdit_, &QPlainTextEdit::textChanged, this, [this] {
            // Writing text back from code fires this signal as well; without the flag userEdited()
            // would call itself again.
            if (!formatting_)
                userEdited(plainEdit_->toPlainText(), plainEdit_->textCursor().position(), lastText_);
        });
        editing = plainEdit_;
    } else {
        lineEdit_ = new QLineEdit;
        if (options_.maxLength > 0)
            lineEdit_->setMaxLength(options_.maxLength);
        if (options_.keyboardType == TextFieldKeyboard::number)
            lineEdit_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), lineEdit_));
        else if (options_.keyboardType == TextFieldKeyboard::signedDecimal)
            lineEdit_->setValidator(
                new QRegularExpressionValidator(QRegularExpression("[-+]?[0-9]*[.,]?[0-9]*"), lineEdit_));
        else if (options_.keyboardType == TextFieldKeyboard::emailAddress)
            lineEdit_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        // textChanged comes before textEdited: the text before the user's edit is kept for the formatters.
        connect(lineEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
            // Typing "b" after "a" leaves "a" in beforeChange_ and "ab" in lastText_.
            beforeChange_ = lastText_;
            lastText_ = text;
            refreshIcons();
            emit textChanged(text);
        });
        connect(lineEdit_, &QLineEdit::textEdited, this,
            [this](const QString& edited) { userEdited(edited, lineEdit_->cursorPosition(), beforeChange_); });
        connect(lineEdit_, &QLineEdit::returnPressed, this, [this] {
            if (options_.onFieldSubmitted)
                options_.onFieldSubmitted(lineEdit_->text());
        });
        editing = lineEdit_;
    }
    editing->setProperty("fieldStyle", lookName(look));
    // The way back from the editor to its field. It is stored as QObject* because of() reads it
    // back as that type.
    editing->setProperty("textField", QVariant::fromValue(static_cast<QObject*>(this)));
    layout->addWidget(editing);
    setFocusProxy(editing);
    setEnabledField(enabled);
}

TextField* TextField::of(const QWidget* editor)
{
    // A widget without the property gives a null QObject pointer, which the cast passes on as
    // nullptr.
    return editor ? qobject_cast<TextField*>(editor->property("textField").value<QObject*>()) : nullptr;
}

// The order of the steps counts: upper case comes first, then each formatter in list order works
// on the text and caret the one before it left, and the length limit judges the final result.
void TextField::userEdited(const QString& edited, int position, const QString& before)
{
    QString text = edited;
    if (options_.capitalizeCharacters)
        text = text.toUpper();
    for (const auto& formatter : options_.inputFormatters)
        formatter->formatEditUpdate(before, text, position);
    // A line edit refuses the longer text itself; a plain-text edit keeps the text it had.
    if (plainEdit_ && options_.maxLength > 0 && text.size() > options_.maxLength) {
        // The whole edit is dropped, not cut to fit: with a limit of 5, pasting "xyz" after "abc"
        // leaves "abc".
        text = before;
        position = qMin(position, static_cast<int>(text.size()));
    }
    // Text is written back only when a step changed it, since setting it moves the caret and
    // clears the undo history. The caret is then put back, held within the new text in case that
    // is shorter.
    if (text != edited) {
        formatting_ = true;
        if (lineEdit_) {
            lineEdit_->setText(text);
            lineEdit_->setCursorPosition(qMin(position, static_cast<int>(text.size())));
        } else {
            plainEdit_->setPlainText(text);
            QTextCursor cursor = plainEdit_->textCursor();
            cursor.setPosition(qMin(position, static_cast<int>(text.size())));
            plainEdit_->setTextCursor(cursor);
        }
        formatting_ = false;
    }
    // This is worked out before lastText_ is set: for a plain-text edit, before refers to
    // lastText_ itself, and the two would then compare equal.
    const bool changed = text != before;
    lastText_ = text;
    // A line edit has already emitted this from its own textChanged handler.
    if (plainEdit_ && changed)
        emit textChanged(text);
    if (changed && options_.onChanged)
        options_.onChanged(text);
}

QString TextField::text() const
{
    return lineEdit_ ? lineEdit_->text() : plainEdit_->toPlainText();
}

void TextField::setText(const QString& text)
{
    // The flag silences the plain-text edit's handler, so no textChanged goes out for it, while a
    // line edit still emits one. onChanged runs for neither.
    formatting_ = true;
    if (lineEdit_)
        lineEdit_->setText(text);
    else
        plainEdit_->setPlainText(text);
    formatting_ = false;
    lastText_ = text;
    refreshIcons();
}

void TextField::setPlaceholderText(const QString& text)
{
    if (lineEdit_)
        lineEdit_->setPlaceholderText(text);
    else
        plainEdit_->setPlaceholderText(text);
}

void TextField::setEnabledField(bool enabled)
{
    editor()->setEnabled(enabled);
    editor()->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
}

void TextField::setReadOnly(bool readOnly)
{
    if (lineEdit_)
        lineEdit_->setReadOnly(readOnly);
    else
        plainEdit_->setReadOnly(readOnly);
    // The theme's rules on read-only fields are read at polish time.
    editor()->style()->unpolish(editor());
    editor()->style()->polish(editor());
    refreshIcons();
}

QWidget* TextField::editor() const
{
    if (lineEdit_)
        return lineEdit_;
    return plainEdit_;
}

void TextField::setLeadingIcon(const QString& iconName, IconTint tint)
{
    if (!lineEdit_)
        return;
    // A repeated call changes the name and tint of the one action instead of adding a second.
    leadingName_ = iconName;
    tint_ = tint;
    // An action added without an icon keeps no room for one; it starts with its first tint.
    if (!leading_)
        leading_ = lineEdit_->addAction(
            MaterialIcons::icon(iconName, ColorConst::blueColor(), iconSize), QLineEdit::LeadingPosition);
    refreshIcons();
}

QAction* TextField::addPasswordEye(bool& obscured, bool toolTips)
{
    if (!lineEdit_)
        return nullptr;
    // Keeps the address of the caller's flag, not a copy, so the caller sees each flip.
    obscured_ = &obscured;
    lineEdit_->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    eye_ = lineEdit_->addAction(
        MaterialIcons::icon("visibility_off", ColorConst::hintColor(this), iconSize), QLineEdit::TrailingPosition);
    eye_->setObjectName("passwordEye");
    connect(eye_, &QAction::triggered, this, [this, toolTips] {
        *obscured_ = !*obscured_;
        lineEdit_->setEchoMode(*obscured_ ? QLineEdit::Password : QLineEdit::Normal);
        if (toolTips)
            eye_->setToolTip(*obscured_ ? "Show password" : "Hide password");
        refreshIcons();
    });
    if (toolTips)
        eye_->setToolTip("Show password");
    refreshIcons();
    return eye_;
}

void TextField::refreshIcons()
{
    // leading_ is only ever set together with a line edit, so lineEdit_ needs no check here.
    if (leading_ && tint_ == IconTint::primaryUnlessReadOnly) {
        const bool readOnly = lineEdit_->isReadOnly();
        // A read-only field is still read: its icon takes the hint grey (3:1 on the read-only fill), not
        // the paler grey of switched-off controls.
        const QColor color = ColorConst::of(readOnly ? ColorRole::hint : ColorRole::primary, this);
        leading_->setIcon(MaterialIcons::icon(leadingName_, color, iconSize));
        leading_->setProperty("tint", readOnly ? "disabled" : "primary");
    } else if (leading_) {
        const bool brand = tint_ == IconTint::brand || !text().isEmpty();
        const QColor color = brand ? ColorConst::blueColor() : ColorConst::hintColor(this);
        leading_->setIcon(MaterialIcons::icon(leadingName_, color, iconSize));
        leading_->setProperty("tint", brand ? "brand" : "hint");
    }
    if (eye_ && obscured_) {
        // The eye is struck through while the text is hidden.
        eye_->setIcon(
            MaterialIcons::icon(*obscured_ ? "visibility_off" : "visibility", ColorConst::hintColor(this), iconSize));
        eye_->setProperty("iconName", *obscured_ ? "visibility_off" : "visibility");
    }
}

void TextField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The icons are drawn in the colours of the moment, so a new palette reaches them only by
    // drawing them again.
    if (event->type() == QEvent::PaletteChange)
        refreshIcons();
}

#include "moc_text_field.cpp"
