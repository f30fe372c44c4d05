#pragma once

#include "platform/settings/preference_key.h"

// The preferences' keys of the imports (PreferencesStore::instance()).
namespace PreferenceKeys {
// The imported stowage plan or container list, by file name, and the day of its import (yyyyMMdd).
inline constexpr PreferenceKey ediFileName = PreferenceKey::named("EDIFileName");
inline constexpr PreferenceKey ediFileImportedDate = PreferenceKey::named("EDIFileImportedDate");
// The imported reefer manifests' file names.
inline constexpr PreferenceKey excelFileName = PreferenceKey::named("ExcelFileName");
}
