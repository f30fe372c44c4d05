#pragma once

#include "platform/settings/preference_key.h"

// The preferences' keys of the current voyage (PreferencesStore::instance()).
namespace PreferenceKeys {
inline constexpr PreferenceKey voyageNo = PreferenceKey::named("VoyageNo");
inline constexpr PreferenceKey vesselName = PreferenceKey::named("VesselName");
inline constexpr PreferenceKey imoNo = PreferenceKey::named("IMONo.");
// Set once a voyage has been created on this device.
inline constexpr PreferenceKey createNewVoyage = PreferenceKey::named("CreateNewVoyage");
}
