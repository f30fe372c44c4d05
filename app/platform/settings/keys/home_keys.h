#pragma once

#include "platform/settings/preference_key.h"

// The preferences' keys of the home screen's first run (PreferencesStore::instance()).
namespace PreferenceKeys {
// Set at sign-up; while it holds, the home screen shows its first-run state.
inline constexpr PreferenceKey isNewUser = PreferenceKey::named("isNewUser");
// Whether the home screen's welcome card may show (absent: yes); false once it is dismissed.
inline constexpr PreferenceKey showDialog = PreferenceKey::named("showDialog");
}
