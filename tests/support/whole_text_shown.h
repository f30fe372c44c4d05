#pragma once

#include "kit/dialogs/wrapping_label.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

// Checks that a wrapping label shows all of its text: each shown line fits its width, every character
// is on a line, and the label is tall enough for every line.
inline void expectWholeTextShown(const WrappingLabel* label)
{
    ASSERT_NE(label, nullptr);
    const QStringList lines = label->shownLines();
    for (const QString& line : lines)
        EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
    QString shown = lines.join("");
    QString whole = label->text();
    EXPECT_EQ(shown.remove(' ').remove('\n'), whole.remove(' ').remove('\n')) << "every character is on a line";
    EXPECT_GE(label->contentsRect().height(), lines.size() * label->fontMetrics().lineSpacing())
        << "tall enough for every line";
}
