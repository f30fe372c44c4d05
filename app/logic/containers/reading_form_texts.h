#pragma once

#include <array>
#include <optional>
#include <string>

struct DataInfo;
struct TempDataModel;

// The fourteen fields of the reading form, in form order.
enum class ReadingField {
    setTemp,
    loadingTemp,
    freshAir,
    deliveryAirTemp,
    returnAirTemp,
    co2Set,
    co2Actual,
    o2Set,
    o2Actual,
    ca,
    ct,
    errorCode,
    commodity,
    remark,
};
inline constexpr int readingFieldCount = 14;

struct ReadingFormTexts {
    std::array<std::string, readingFieldCount> texts;
    bool defrost = false;

    std::string& operator[](ReadingField field) { return texts[static_cast<size_t>(field)]; }
    const std::string& operator[](ReadingField field) const { return texts[static_cast<size_t>(field)]; }
};

// The caption of a field on the form ("Set Temp.", "Err/Alarm code", ...).
const char* readingFieldCaption(ReadingField field);
// Whether the field takes numbers only (the numeric filter).
bool isNumericReadingField(ReadingField field);

// The form filled from the stored reading; Fresh Air falls back on the container's vent.
void fillFromStoredReading(ReadingFormTexts& form, const TempDataModel& stored, const DataInfo& container);
// Manifest values where there is no stored reading; its vent also fills an empty stored Fresh Air.
void applyManifestPrefill(ReadingFormTexts& form, const DataInfo& manifest, const std::optional<TempDataModel>& stored);
// Without a manifest row: cargo name and stowage temperature, only while nothing is stored, so a
// re-save never replaces the stored set temperature with the stowage text.
void applyStowagePrefill(ReadingFormTexts& form, const DataInfo& container, const std::optional<TempDataModel>& stored);

// The form as it stands once the start-up lookups have answered (the loading-temperature lookup aside).
ReadingFormTexts initialFormTexts(
    const DataInfo& container, const std::optional<DataInfo>& manifest, const std::optional<TempDataModel>& stored);

// Whether the screen must look the loading temperature up in the container's earlier rows.
bool needsLoadingTempLookup(const std::optional<TempDataModel>& stored);
