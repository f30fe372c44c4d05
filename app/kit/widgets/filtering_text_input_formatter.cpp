/*
 * Filters edited text in one of two ways, chosen by the mode, and moves the cursor to suit what is
 * left. The factory functions each keep one shared formatter, which works because formatting
 * changes nothing in the object.
 */
#include "kit/widgets/filtering_text_input_formatter.h"

FilteringTextInputFormatter::FilteringTextInputFormatter(const QString& pattern, Mode mode)
    : pattern_(pattern)
    , mode_(mode)
{
}

void FilteringTextInputFormatter::formatEditUpdate(const QString&, QString& newText, int& cursor) const
{
    if (mode_ == Mode::leadingMatch) {
        // A match that begins later in the text counts as none and empties it. With the signed
        // decimal pattern, "1.2.3" and the cursor at 5 become "1.2" and 3.
        const QRegularExpressionMatch match = pattern_.match(newText);
        const QString kept = match.hasMatch() && match.capturedStart() == 0 ? match.captured(0) : QString();
        cursor = qMin(cursor, static_cast<int>(kept.size()));
        newText = kept;
        return;
    }
    QString kept;
    int keptBeforeCursor = 0;
    // Each character is tested alone, so an allow pattern must describe a single character. The
    // cursor becomes the number of kept characters before it: digits only, "a1b2" with the cursor
    // at 3 gives "12" and 1.
    for (int i = 0; i < newText.size(); ++i) {
        if (!pattern_.match(newText.mid(i, 1)).hasMatch())
            continue;
        kept += newText[i];
        if (i < cursor)
            ++keptBeforeCursor;
    }
    cursor = keptBeforeCursor;
    newText = kept;
}

std::shared_ptr<const FilteringTextInputFormatter> FilteringTextInputFormatter::signedDecimal()
{
    static const auto formatter
        = std::make_shared<const FilteringTextInputFormatter>(QStringLiteral("(^-?\\d*\\.?\\d*)"), Mode::leadingMatch);
    return formatter;
}

std::shared_ptr<const FilteringTextInputFormatter> FilteringTextInputFormatter::lettersAndDigits()
{
    static const auto formatter
        = std::make_shared<const FilteringTextInputFormatter>(QStringLiteral("[A-Za-z0-9]"), Mode::allow);
    return formatter;
}

std::shared_ptr<const FilteringTextInputFormatter> FilteringTextInputFormatter::digitsOnly()
{
    static const auto formatter
        = std::make_shared<const FilteringTextInputFormatter>(QStringLiteral("[0-9]"), Mode::allow);
    return formatter;
}
