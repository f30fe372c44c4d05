#pragma once

#include "platform/settings/preference_key.h"

// The preferences' keys of the export formats (PreferencesStore::instance()).
namespace PreferenceKeys {
// The formats last chosen on the report list (recent and history tiles) and the repair-report form.
inline constexpr PreferenceKey selectedFormFormat = PreferenceKey::named("SelectedFormFormat");
inline constexpr PreferenceKey selectedFormFormatForHistoryReport
    = PreferenceKey::named("selectedFormFormatForHistoryReport");
inline constexpr PreferenceKey selectedRepairReportFormat = PreferenceKey::named("SelectedRepairReportFormat");
}
