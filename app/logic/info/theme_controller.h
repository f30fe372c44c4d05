#pragma once

#include "platform/core/observable_value.h"

#include <string>

class PreferencesStore;

enum class ThemeMode { light, dark, system };

// The user's choice of look, kept in the key-value box under "theme_mode". Registered once in the
// service locator at start-up; registering loads the stored choice.
class ThemeController {
public:
    explicit ThemeController(PreferencesStore& box);

    static ThemeController& to();

    ObservableValue<ThemeMode> themeMode { ThemeMode::system };

    void onInit();
    void setTheme(ThemeMode mode);
    // Whether the look is dark now: the mode, or the desktop's setting when following the system.
    bool isDark(bool systemIsDark) const;

    static std::string modeName(ThemeMode mode);
    static ThemeMode modeFromName(const std::string& name);

private:
    void saveThemeToBox(ThemeMode mode);
    ThemeMode loadThemeFromBox() const;

    PreferencesStore& box_;
};
