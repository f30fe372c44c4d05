#pragma once

#include "platform/settings/preference_key.h"

// The preferences' keys of the bay view's marks (PreferencesStore::instance()).
namespace PreferenceKeys {
// The filter's ticked "<containerNumber> - <baroti>" entries and the highlighted container numbers.
inline constexpr PreferenceKey filterContainerList = PreferenceKey::named("FilterContainerList");
inline constexpr PreferenceKey highlightContainerList = PreferenceKey::named("HighlightContainerList");
}
