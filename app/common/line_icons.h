#pragma once

#include <QColor>
#include <QPixmap>

// Small line icons drawn for the forms and status pages, in one colour, `size` pixels square.
namespace line_icons {

enum class Icon { person, mail, message, update, checkCircle };

QPixmap pixmap(Icon icon, int size, const QColor& color);

} // namespace line_icons
