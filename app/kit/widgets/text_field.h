#pragma once

#include "kit/widgets/text_input_formatter.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLineEdit;
class QPlainTextEdit;

enum class TextFieldKeyboard { text, number, signedDecimal, emailAddress, multiline };

// What every text field of the screens can be asked for; the same rules hold for one line and for
// several (a multi-line field honours the length limit, the formatters and the upper case as well).
struct TextFieldOptions {
    std::vector<std::shared_ptr<const TextInputFormatter>> inputFormatters;
    TextFieldKeyboard keyboardType = TextFieldKeyboard::text;
    int maxLength = 0; // 0: no limit; never a counter
    int maxLines = 1;
    bool capitalizeCharacters = false;
    std::function<void(const QString&)> onChanged; // after every change by the user
    std::function<void(const QString&)> onFieldSubmitted; // Enter in a one-line field
};

// The one family of text fields. Its look is a theme role, so a theme change restyles every field:
//   filled     the account forms: filled, radius 14, an optional leading icon in the brand blue
//   outlined   the forms' outlined field: text 15 weight 500, radius 5, the grey line in every state
//   labelled   the shared labelled field: radius 8, the brand blue line while focused
//   profile    the profile form: an outline of radius 12 (the primary colour at 2 while focused), the
//              card fill while editable and a faint grey fill with dimmed text while read-only
//
//   auto* field = new TextField(TextField::Look::filled, true, options);
//   field->setLeadingIcon("email", TextField::IconTint::brand);
class TextField : public QWidget {
    Q_OBJECT
public:
    enum class Look { filled, outlined, labelled, profile };
    // brand: always the brand blue; brandWhenFilled: the hint colour until the field holds text;
    // primaryUnlessReadOnly: the primary colour, the disabled colour while the field is read-only.
    enum class IconTint { brand, brandWhenFilled, primaryUnlessReadOnly };
    using Options = TextFieldOptions;

    TextField(Look look, bool enabled, Options options = {}, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setPlaceholderText(const QString& text);
    void setEnabledField(bool enabled);
    // Read-only keeps the text selectable; the look and the icon's tint follow.
    void setReadOnly(bool readOnly);
    // The editing widget: a line edit, or a plain-text edit when maxLines > 1 or the keyboard is multiline.
    QWidget* editor() const;
    QLineEdit* lineEdit() const { return lineEdit_; }
    QPlainTextEdit* plainTextEdit() const { return plainEdit_; }

    // A Material icon at the start of a one-line field.
    void setLeadingIcon(const QString& iconName, IconTint tint);
    // A trailing eye that shows and hides a password; `obscured` (which must outlive the field) is flipped
    // on each tap. With `toolTips` the eye says what a tap will do.
    QAction* addPasswordEye(bool& obscured, bool toolTips);

    // The field that made `editor`, or nullptr.
    static TextField* of(const QWidget* editor);

signals:
    void textChanged(const QString& text);

protected:
    void changeEvent(class QEvent* event) override;

private:
    void userEdited(const QString& edited, int position, const QString& before);
    void refreshIcons();

    Options options_;
    QLineEdit* lineEdit_ = nullptr;
    QPlainTextEdit* plainEdit_ = nullptr;
    QString lastText_;
    QString beforeChange_;
    bool formatting_ = false;
    QAction* leading_ = nullptr;
    QString leadingName_;
    IconTint tint_ = IconTint::brand;
    QAction* eye_ = nullptr;
    bool* obscured_ = nullptr;
};
