#pragma once

#include "platform/settings/preference_key.h"

// The preferences' keys of the update prompt (PreferencesStore::instance()).
namespace PreferenceKeys {
// The version the user chose to skip, and the version and time (epoch ms) of the last prompt, which hold
// back a repeat.
inline constexpr PreferenceKey updatePromptIgnoredVersion = PreferenceKey::named("updatePromptIgnoredVersion");
inline constexpr PreferenceKey updatePromptLastVersion = PreferenceKey::named("updatePromptLastVersion");
inline constexpr PreferenceKey updatePromptLastTime = PreferenceKey::named("updatePromptLastTime");
}
