#pragma once

#include "kit/widgets/text_input_formatter.h"

#include <QRegularExpression>
#include <memory>

// Keeps what a pattern allows: either only the characters that match it (`allow`), or only the
// beginning of the text that matches it (`leadingMatch`, the numeric fields' "(^-?\d*\.?\d*)").
class FilteringTextInputFormatter final : public TextInputFormatter {
public:
    enum class Mode { allow, leadingMatch };

    FilteringTextInputFormatter(const QString& pattern, Mode mode);
    void formatEditUpdate(const QString& oldText, QString& newText, int& cursor) const override;

    // The one numeric filter of the reading and container forms.
    static std::shared_ptr<const FilteringTextInputFormatter> signedDecimal();
    static std::shared_ptr<const FilteringTextInputFormatter> lettersAndDigits();
    static std::shared_ptr<const FilteringTextInputFormatter> digitsOnly();

private:
    QRegularExpression pattern_;
    Mode mode_;
};
