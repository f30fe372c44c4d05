#pragma once

#include "platform/settings/preference_key.h"

// The key of the key-value box (KeyValueBox::open()), a store apart from the preferences.
namespace KeyValueBoxKeys {
// The chosen look: "light", "dark" or "system".
inline constexpr PreferenceKey themeMode = PreferenceKey::named("theme_mode");
}
