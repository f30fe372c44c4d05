#pragma once

#include "kit/look/app_theme.h"
#include "platform/services/system_color_scheme.h"

#include <optional>

// Puts the program in the light or the dark look, as if the desktop asked for it, for one grab test.
inline void applyLook(bool dark)
{
    AppTheme::loadFonts();
    SystemColorScheme::setOverride(dark);
    AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
}

// Hands the look back to the desktop's own colour scheme.
inline void restoreSystemLook()
{
    SystemColorScheme::setOverride(std::nullopt);
}
