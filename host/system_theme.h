#pragma once

#include <optional>

class QWidget;

// Whether the desktop asks applications for dark colours; nothing when the setting cannot be read.
// Windows: the user's "AppsUseLightTheme" value; Linux: the desktop's colour scheme as Qt reports it.
std::optional<bool> DesktopPrefersDarkTheme();

// Makes the window's title bar dark or light. Windows: the window manager's dark-mode attribute;
// Linux: the window's dark-variant hint, which desktop decorations follow.
void SetDarkTitleBar(QWidget* window, bool dark);

// The widget property that records the variant last set on a window: "dark" or "light".
inline constexpr const char* TitleBarVariantProperty = "_GTK_THEME_VARIANT";
