#pragma once

#include <QString>

// Rewrites an edit before the field takes it, as the fields' input formatters do: given the text before
// and after the edit and the caret, it may change the new text and the caret.
class TextInputFormatter {
public:
    virtual ~TextInputFormatter() = default;
    virtual void formatEditUpdate(const QString& oldText, QString& newText, int& cursor) const = 0;
};
