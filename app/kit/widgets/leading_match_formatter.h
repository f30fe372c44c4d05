#pragma once

#include "kit/widgets/text_input_formatter.h"

#include <QRegularExpression>

// An allow-filter with a pattern anchored at the start: the edited text is cut to the part the pattern
// matches from its first character (with "(^-?\d*\.?\d*)", 1a leaves 1, 1.2.3 leaves 1.2, a5 leaves "").
class LeadingMatchFormatter final : public TextInputFormatter {
public:
    explicit LeadingMatchFormatter(const QString& pattern);
    void formatEditUpdate(const QString& oldText, QString& newText, int& cursor) const override;

    // The limit fields' pattern: an optional minus sign, digits, an optional point and digits.
    static constexpr const char* signedDecimalPattern = R"((^-?\d*\.?\d*))";

private:
    QRegularExpression pattern_;
};
