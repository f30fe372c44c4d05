#pragma once

#include <QString>

class QAbstractButton;

// Button texts as written: Qt reads a single "&" in a button's text as the mark of a shortcut letter
// ("Pick Date & Time" would show "Pick Date _Time"), while ours mean the character itself. Every
// button whose text may hold "&" gets it through here.
namespace ButtonText {

// `text` with each "&" doubled, the way Qt shows one "&".
QString literal(const QString& text);
void set(QAbstractButton* button, const QString& text);

} // namespace ButtonText
