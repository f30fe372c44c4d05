#pragma once

#include <QLineEdit>
#include <functional>
#include <memory>
#include <vector>

class QPlainTextEdit;
class TextInputFormatter;

enum class CustomTextFormFieldKeyboard { text, number, signedDecimal, emailAddress, multiline };

struct CustomTextFormFieldOptions {
    std::vector<std::shared_ptr<const TextInputFormatter>> inputFormatters;
    CustomTextFormFieldKeyboard keyboardType = CustomTextFormFieldKeyboard::text;
    int maxLength = 0; // 0: no limit
    int maxLines = 1;
    std::function<void(const QString&)> onChanged;
    std::function<void(const QString&)> onFieldSubmitted;
};

// The outlined field of the forms: text size 15 weight 500, corner radius 5, a grey line that stays
// the same when focused or disabled. The field is its own text controller (text(), setText()).
class CustomTextFormField : public QWidget {
    Q_OBJECT
public:
    using KeyboardType = CustomTextFormFieldKeyboard;
    using Options = CustomTextFormFieldOptions;

    CustomTextFormField(bool enabled, Options options = {}, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setEnabledField(bool enabled);
    // The editing widget (a line edit, or a plain-text edit when maxLines > 1), for focus and tests.
    QWidget* editor() const;
    QLineEdit* lineEdit() const { return lineEdit_; }

signals:
    void textChanged(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyStyle();

    Options options_;
    QLineEdit* lineEdit_ = nullptr;
    QPlainTextEdit* plainEdit_ = nullptr;
    QString lastText_;
    bool formatting_ = false;
};
