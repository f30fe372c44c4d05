#pragma once

#include <string>
#include <string_view>
#include <type_traits>

struct PreferenceKeys;
struct KeyValueBoxKeys;

// The name a value is kept under in a preferences store. Only the two key tables below can make a key,
// so the program's keys are the named ones and a misspelt name does not build, neither as a text nor
// as a key made on the spot. The names are what earlier preference files hold, so none may change.
class PreferenceKey {
public:
    constexpr std::string_view name() const { return name_; }

    friend constexpr bool operator==(PreferenceKey, PreferenceKey) = default;

private:
    friend struct PreferenceKeys;
    friend struct KeyValueBoxKeys;

    explicit consteval PreferenceKey(std::string_view name)
        : name_(name)
    {
    }

    std::string_view name_;
};

// A loose text, whether a literal or built at run time, is never taken as a key, and no one outside the
// tables makes one from a text.
static_assert(!std::is_convertible_v<const char*, PreferenceKey>);
static_assert(!std::is_convertible_v<std::string, PreferenceKey>);
static_assert(!std::is_constructible_v<PreferenceKey, std::string_view>);

// Every key of the preferences (PreferencesStore::instance()).
struct PreferenceKeys {
    // The imported stowage plan or container list, by file name, and the day of its import (yyyyMMdd).
    static constexpr PreferenceKey ediFileName { "EDIFileName" };
    static constexpr PreferenceKey ediFileImportedDate { "EDIFileImportedDate" };
    // The imported reefer manifests' file names.
    static constexpr PreferenceKey excelFileName { "ExcelFileName" };

    // The current voyage.
    static constexpr PreferenceKey voyageNo { "VoyageNo" };
    static constexpr PreferenceKey vesselName { "VesselName" };
    static constexpr PreferenceKey imoNo { "IMONo." };
    // Set once a voyage has been created on this device.
    static constexpr PreferenceKey createNewVoyage { "CreateNewVoyage" };

    // The open temperature report's header: date, time, ambient and sea-water temperature, creation stamp.
    static constexpr PreferenceKey newReportData { "NewReportData" };
    // Set once a temperature report has been opened.
    static constexpr PreferenceKey createNewTemp { "CreateNewTemp" };
    // Whether the open report has been closed; read and removed, never written by this program.
    static constexpr PreferenceKey saveReport { "SaveReport" };

    // The bay view's marks: the filter's ticked "<containerNumber> - <baroti>" entries and the highlighted
    // container numbers.
    static constexpr PreferenceKey filterContainerList { "FilterContainerList" };
    static constexpr PreferenceKey highlightContainerList { "HighlightContainerList" };
    // The row picked in the alarm-code search, as the row's stored text.
    static constexpr PreferenceKey alarmCodeData { "AlarmCodeData" };

    // The export formats last chosen on the report list (recent and history tiles) and the repair-report form.
    static constexpr PreferenceKey selectedFormFormat { "SelectedFormFormat" };
    static constexpr PreferenceKey selectedFormFormatForHistoryReport { "selectedFormFormatForHistoryReport" };
    static constexpr PreferenceKey selectedRepairReportFormat { "SelectedRepairReportFormat" };

    // Set at sign-up; while it holds, the home screen shows its first-run state.
    static constexpr PreferenceKey isNewUser { "isNewUser" };
    // Whether the home screen's welcome card may show (absent: yes); false once it is dismissed.
    static constexpr PreferenceKey showDialog { "showDialog" };

    // The account that last signed in on this device; another account's sign-in clears the local data first.
    static constexpr PreferenceKey lastUserId { "lastUserId" };
    static constexpr PreferenceKey rememberMeEmail { "RememberMeEmail" };
    // Never written by this program; removed when another account signs in.
    static constexpr PreferenceKey rememberMePassword { "RememberMePassword" };
    static constexpr PreferenceKey userType { "userType" };
    static constexpr PreferenceKey loginTime { "loginTime" };

    // The update prompt: the version the user chose to skip, and the version and time (epoch ms) of the
    // last prompt, which hold back a repeat.
    static constexpr PreferenceKey updatePromptIgnoredVersion { "updatePromptIgnoredVersion" };
    static constexpr PreferenceKey updatePromptLastVersion { "updatePromptLastVersion" };
    static constexpr PreferenceKey updatePromptLastTime { "updatePromptLastTime" };
};

// The key of the key-value box (KeyValueBox::open()), a store apart from the preferences.
struct KeyValueBoxKeys {
    // The chosen look: "light", "dark" or "system".
    static constexpr PreferenceKey themeMode { "theme_mode" };
};
