#pragma once

#include "platform/settings/preference_key.h"

// The preferences' key of the alarm-code search (PreferencesStore::instance()).
namespace PreferenceKeys {
// The row picked in the alarm-code search, as the row's stored text.
inline constexpr PreferenceKey alarmCodeData = PreferenceKey::named("AlarmCodeData");
}
