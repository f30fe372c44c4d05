#pragma once

#include "platform/settings/preference_key.h"

// The preferences' keys of the open temperature report (PreferencesStore::instance()).
namespace PreferenceKeys {
// The open temperature report's header: date, time, ambient and sea-water temperature, creation stamp.
inline constexpr PreferenceKey newReportData = PreferenceKey::named("NewReportData");
// Set once a temperature report has been opened.
inline constexpr PreferenceKey createNewTemp = PreferenceKey::named("CreateNewTemp");
// Whether the open report has been closed; read and removed, never written by this program.
inline constexpr PreferenceKey saveReport = PreferenceKey::named("SaveReport");
}
