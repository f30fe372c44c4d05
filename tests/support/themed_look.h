#pragma once

#include "kit/look/app_theme.h"
#include "platform/services/system_color_scheme.h"

#include <QApplication>
#include <QPalette>
#include <optional>

namespace themed_look_detail {

// The palette and style sheet from before the first applyLook, for restoreSystemLook to put back.
struct Look {
    QPalette palette;
    QString styleSheet;
};
inline std::optional<Look>& lookBefore()
{
    static std::optional<Look> look;
    return look;
}

} // namespace themed_look_detail

// Puts the program in the light or the dark look, as if the desktop asked for it, for one grab test.
inline void applyLook(bool dark)
{
    if (!themed_look_detail::lookBefore())
        themed_look_detail::lookBefore() = themed_look_detail::Look { QApplication::palette(), qApp->styleSheet() };
    AppTheme::loadFonts();
    SystemColorScheme::setOverride(dark);
    AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
}

// Hands the look back to the desktop's own colour scheme, and the palette and style sheet to what they
// were before applyLook, so a test after a dark grab does not read its colours from the dark look.
inline void restoreSystemLook()
{
    SystemColorScheme::setOverride(std::nullopt);
    if (auto& look = themed_look_detail::lookBefore()) {
        QApplication::setPalette(look->palette);
        qApp->setStyleSheet(look->styleSheet);
        look.reset();
    }
}
