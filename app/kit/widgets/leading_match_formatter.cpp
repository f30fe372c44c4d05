/*
 * Matches once at offset 0 and truncates the text in place to the matched length, 0 without a
 * match; "-5x" with the cursor at 3 becomes "-5" and 2.
 */
#include "kit/widgets/leading_match_formatter.h"

LeadingMatchFormatter::LeadingMatchFormatter(const QString& pattern)
    : pattern_(pattern)
{
}

void LeadingMatchFormatter::formatEditUpdate(const QString&, QString& newText, int& cursor) const
{
    const QRegularExpressionMatch match
        = pattern_.match(newText, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    const qsizetype kept = match.hasMatch() && match.capturedStart() == 0 ? match.capturedLength() : 0;
    newText.truncate(kept);
    cursor = qMin(cursor, static_cast<int>(kept));
}
