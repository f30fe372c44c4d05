#pragma once

#include "kit/widgets/text_field.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;

// Gives the message to show, or none when the text is valid.
using CommonWidgetTextFieldValidator = std::function<std::optional<QString>(const QString&)>;

struct CommonWidgetTextFieldOptions {
    std::vector<std::shared_ptr<const TextInputFormatter>> inputFormatters;
    bool numbersOnly = false;
    int maxLength = 0; // 0: no limit, never a counter
    int maxLines = 1;
    bool capitalizeCharacters = false;
    CommonWidgetTextFieldValidator validator;
};

// CommonWidget's labelled form field: the label (16, bold) above an outlined field of the text-field
// family (radius 8, dense, the label as hint). The validator's message shows under the field when the
// form is validated.
class CommonWidgetTextField : public QWidget {
    Q_OBJECT
public:
    using Validator = CommonWidgetTextFieldValidator;
    using Options = CommonWidgetTextFieldOptions;

    CommonWidgetTextField(
        const QString& label, bool enabled, int windowHeight, Options options = {}, QWidget* parent = nullptr);

    // Another field (a drop-down) under a label of the same size with the same spaces, so that it
    // stands level with the text fields beside it.
    static QWidget* labelled(const QString& label, QWidget* field, int windowHeight);

    QString text() const;
    void setText(const QString& text);
    // Runs the validator and shows its message; true when valid.
    bool validate();
    QString errorText() const;
    QWidget* editor() const;
    TextField* field() const { return field_; }

private:
    Validator validator_;
    TextField* field_;
    QLabel* error_;
};
