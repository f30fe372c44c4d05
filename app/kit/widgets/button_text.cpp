/*
 * Escapes button text on a copy: "A & B" becomes "A && B", and a second pass would double it
 * again.
 */
#include "kit/widgets/button_text.h"

#include <QAbstractButton>

QString ButtonText::literal(const QString& text)
{
    return QString(text).replace('&', "&&");
}

void ButtonText::set(QAbstractButton* button, const QString& text)
{
    button->setText(literal(text));
}
