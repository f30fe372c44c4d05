/*
 * Answers whether the desktop looks dark from two optionals in one process-wide State: an
 * override, which wins while it is set, and a platform answer measured once and then kept.
 */
#include "platform/system_color_scheme.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

struct State {
    std::optional<bool> override;
    std::optional<bool> platformDark;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

void SystemColorScheme::captureStartupPalette()
{
    if (state().platformDark)
        return;
    const QByteArray gtkTheme = qgetenv("GTK_THEME");
    const bool gtkDark = gtkTheme.toLower().endsWith(":dark") || gtkTheme.toLower().contains("-dark");
    // Lightness runs from 0 to 255, so a window colour in the lower half counts as dark.
    const bool paletteDark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    state().platformDark = gtkDark || paletteDark;
}

bool SystemColorScheme::isDark()
{
    if (state().override)
        return *state().override;
    captureStartupPalette();
    return *state().platformDark;
}

void SystemColorScheme::setOverride(std::optional<bool> dark)
{
    state().override = dark;
}
