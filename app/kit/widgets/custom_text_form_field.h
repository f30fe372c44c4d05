#pragma once

#include "kit/widgets/text_field.h"

using CustomTextFormFieldKeyboard = TextFieldKeyboard;
using CustomTextFormFieldOptions = TextFieldOptions;

// The outlined field of the forms: text size 15 weight 500, corner radius 5, a grey line that stays
// the same when focused or disabled. The field is its own text controller (text(), setText()).
class CustomTextFormField : public TextField {
    Q_OBJECT
public:
    using KeyboardType = CustomTextFormFieldKeyboard;
    using Options = CustomTextFormFieldOptions;

    CustomTextFormField(bool enabled, Options options = {}, QWidget* parent = nullptr)
        : TextField(Look::outlined, enabled, std::move(options), parent)
    {
    }
};
