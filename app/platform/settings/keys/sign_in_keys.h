#pragma once

#include "platform/settings/preference_key.h"

// The preferences' keys of the sign-in (PreferencesStore::instance()).
namespace PreferenceKeys {
// The account that last signed in on this device; another account's sign-in clears the local data first.
inline constexpr PreferenceKey lastUserId = PreferenceKey::named("lastUserId");
inline constexpr PreferenceKey rememberMeEmail = PreferenceKey::named("RememberMeEmail");
// Never written by this program; removed when another account signs in.
inline constexpr PreferenceKey rememberMePassword = PreferenceKey::named("RememberMePassword");
inline constexpr PreferenceKey userType = PreferenceKey::named("userType");
inline constexpr PreferenceKey loginTime = PreferenceKey::named("loginTime");
}
