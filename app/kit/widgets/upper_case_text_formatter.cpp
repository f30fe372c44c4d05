#include "kit/widgets/upper_case_text_formatter.h"

void UpperCaseTextFormatter::formatEditUpdate(const QString&, QString& newText, int& cursor) const
{
    const QString upper = newText.toUpper();
    // Some letters grow when upper-cased ("ß" becomes "SS"); keep the caret after the same characters.
    if (upper.size() != newText.size())
        cursor = newText.left(cursor).toUpper().size();
    newText = upper;
}
