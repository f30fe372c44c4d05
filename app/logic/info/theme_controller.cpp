/*
 * Keeps the chosen look in an observable and mirrors it in the preferences store. onInit loads the
 * stored choice, and until it has run themeMode reads as system.
 */
#include "logic/info/theme_controller.h"

#include "platform/settings/keys/key_value_box_keys.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"

ThemeController::ThemeController(PreferencesStore& box)
    : box_(box)
{
}

ThemeController& ThemeController::to()
{
    return ServiceLocator::find<ThemeController>();
}

void ThemeController::onInit()
{
    themeMode.set(loadThemeFromBox());
}

// themeMode is public, but setting it directly skips the store, and the choice would be lost at
// the next start.
void ThemeController::setTheme(ThemeMode mode)
{
    themeMode.set(mode);
    saveThemeToBox(mode);
}

bool ThemeController::isDark(bool systemIsDark) const
{
    return themeMode.get() == ThemeMode::dark || (themeMode.get() == ThemeMode::system && systemIsDark);
}

std::string ThemeController::modeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light:
        return "light";
    case ThemeMode::dark:
        return "dark";
    case ThemeMode::system:
        return "system";
    }
    // Reached only by a value outside the enum.
    return "system";
}

ThemeMode ThemeController::modeFromName(const std::string& name)
{
    // The names must match those of modeName, because stored choices are read back through them.
    // An unknown name falls back to system.
    if (name == "light")
        return ThemeMode::light;
    if (name == "dark")
        return ThemeMode::dark;
    return ThemeMode::system;
}

void ThemeController::saveThemeToBox(ThemeMode mode)
{
    box_.setString(KeyValueBoxKeys::themeMode, modeName(mode));
}

ThemeMode ThemeController::loadThemeFromBox() const
{
    const std::optional<std::string> stored = box_.getString(KeyValueBoxKeys::themeMode);
    return stored ? modeFromName(*stored) : ThemeMode::system;
}
