#pragma once

#include <QColor>
#include <QIcon>

namespace ship {

// The few line icons of the patrol screens, drawn rather than loaded.
struct PatrolIcons {
    enum Kind { edit, remove, forward, info, update, route, shield, visibility, importExport };
    static QIcon icon(Kind kind, const QColor& color, int size = 24);
};

} // namespace ship
