#pragma once

#include <string>
#include <string_view>
#include <type_traits>

// The name a value is kept under in a preferences store. A key is made only at compile time from a
// literal, so the program's keys are the named ones below and a misspelt name does not build. The
// names are what earlier preference files hold, so none of them may change.
class PreferenceKey {
public:
    explicit consteval PreferenceKey(std::string_view name)
        : name_(name)
    {
    }

    constexpr std::string_view name() const { return name_; }

    friend constexpr bool operator==(PreferenceKey, PreferenceKey) = default;

private:
    std::string_view name_;
};

// A loose text, whether a literal or built at run time, is never taken as a key.
static_assert(!std::is_convertible_v<const char*, PreferenceKey>);
static_assert(!std::is_convertible_v<std::string, PreferenceKey>);

// Every key of the preferences (PreferencesStore::instance()).
namespace PreferenceKeys {

// The imported stowage plan or container list, by file name, and the day of its import (yyyyMMdd).
inline constexpr PreferenceKey ediFileName { "EDIFileName" };
inline constexpr PreferenceKey ediFileImportedDate { "EDIFileImportedDate" };
// The imported reefer manifests' file names.
inline constexpr PreferenceKey excelFileName { "ExcelFileName" };

// The current voyage.
inline constexpr PreferenceKey voyageNo { "VoyageNo" };
inline constexpr PreferenceKey vesselName { "VesselName" };
inline constexpr PreferenceKey imoNo { "IMONo." };
// Set once a voyage has been created on this device.
inline constexpr PreferenceKey createNewVoyage { "CreateNewVoyage" };

// The open temperature report's header: date, time, ambient and sea-water temperature, creation stamp.
inline constexpr PreferenceKey newReportData { "NewReportData" };
// Set once a temperature report has been opened.
inline constexpr PreferenceKey createNewTemp { "CreateNewTemp" };
// Whether the open report has been closed; read and removed, never written by this program.
inline constexpr PreferenceKey saveReport { "SaveReport" };

// The bay view's marks: the filter's ticked "<containerNumber> - <baroti>" entries and the highlighted
// container numbers.
inline constexpr PreferenceKey filterContainerList { "FilterContainerList" };
inline constexpr PreferenceKey highlightContainerList { "HighlightContainerList" };
// The row picked in the alarm-code search, as the row's stored text.
inline constexpr PreferenceKey alarmCodeData { "AlarmCodeData" };

// The export formats last chosen on the report list (recent and history tiles) and the repair-report form.
inline constexpr PreferenceKey selectedFormFormat { "SelectedFormFormat" };
inline constexpr PreferenceKey selectedFormFormatForHistoryReport { "selectedFormFormatForHistoryReport" };
inline constexpr PreferenceKey selectedRepairReportFormat { "SelectedRepairReportFormat" };

// Set at sign-up; while it holds, the home screen shows its first-run state.
inline constexpr PreferenceKey isNewUser { "isNewUser" };
// Whether the home screen's welcome card may show (absent: yes); false once it is dismissed.
inline constexpr PreferenceKey showDialog { "showDialog" };

// The account that last signed in on this device; another account's sign-in clears the local data first.
inline constexpr PreferenceKey lastUserId { "lastUserId" };
inline constexpr PreferenceKey rememberMeEmail { "RememberMeEmail" };
// Never written by this program; removed when another account signs in.
inline constexpr PreferenceKey rememberMePassword { "RememberMePassword" };
inline constexpr PreferenceKey userType { "userType" };
inline constexpr PreferenceKey loginTime { "loginTime" };

// The update prompt: the version the user chose to skip, and the version and time (epoch ms) of the
// last prompt, which hold back a repeat.
inline constexpr PreferenceKey updatePromptIgnoredVersion { "updatePromptIgnoredVersion" };
inline constexpr PreferenceKey updatePromptLastVersion { "updatePromptLastVersion" };
inline constexpr PreferenceKey updatePromptLastTime { "updatePromptLastTime" };

} // namespace PreferenceKeys

// The key of the key-value box (KeyValueBox::open()), a store apart from the preferences.
namespace KeyValueBoxKeys {

// The chosen look: "light", "dark" or "system".
inline constexpr PreferenceKey themeMode { "theme_mode" };

} // namespace KeyValueBoxKeys
