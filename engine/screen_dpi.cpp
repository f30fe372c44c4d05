#include "engine/screen_dpi.h"

#include <QScreen>
#include <QtMath>

namespace engine {

unsigned dpiForScreen(const QScreen* screen)
{
    if (!screen)
        return 96;
    // Qt reports a logical DPI already divided by its own scale factor; together they give the desktop's DPI.
    const qreal dpi = screen->logicalDotsPerInch() * screen->devicePixelRatio();
    return dpi > 0 ? static_cast<unsigned>(qRound(dpi)) : 96;
}

} // namespace engine
