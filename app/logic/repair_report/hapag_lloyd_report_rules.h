#pragma once

#include "models/hapag_refer_report_model.h"
#include "models/part_data.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DataInfo;
struct TempDataModel;
struct VoyageModel;

// The rules of the reefer trouble form that need no window. Text entries live in the report record
// itself ("" when untouched), choices as their chosen text (absent until chosen); the part lines are
// held beside it.
namespace hapag_report {

inline constexpr std::array<const char*, 5> makes { "Carrior", "Daikin", "Star Cool", "Thermo King", "Other" };
inline constexpr std::array<const char*, 3> shoreServiceOptions { "Shore service has been called",
    "Container given ashore", "loaded back onboard" };
inline constexpr std::array<const char*, 5> fixedPartNames { "Compressor", "Condenser Fan Motor", "Controller",
    "Evaporator Fan Motor", "Main Relay Board" };

// The five lines a new form starts with, one per fixed part name, only the name set.
std::vector<PartData> fixedPartLines();
// A fixed line has no remove button.
bool isFixedPart(const PartData& line);
// A line picked from the parts catalogue: a record of its own, quantity and source empty.
PartData lineFromCatalogue(const PartData& entry);

// The set-point, CO2, dehumidification and O2 fields keep only their leading "-?digits.digits" part.
std::string numberFilter(std::string_view typed);
// A picked time as the hour without and the minute with a leading zero: 09:05 is "9:05" (a one-digit
// minute would read "9:5", which looks like 9:50).
std::string timeText(int hour, int minute);

// Stored tick columns: 0 when the box is ticked, 1 when not.
std::int64_t tickValue(bool ticked);
bool isTicked(const std::optional<std::int64_t>& stored);

// A new report's entries: every text column "" and the few values taken from the voyage, the reading row
// (else the manifest row) and the stowage position ("Not available" without one).
HapagReferReportModel prefill(const std::optional<TempDataModel>& reading, const std::optional<DataInfo>& manifest,
    const VoyageModel& voyage, const std::string& containerNumber, const std::optional<std::string>& stowagePosition);

struct LoadedForm {
    HapagReferReportModel entries; // text columns never absent
    std::vector<PartData> lines;
};
// A stored report as the form shows it: absent texts become "", a part list that is empty or unreadable
// leaves the five fixed lines.
LoadedForm fromStored(const HapagReferReportModel& stored);

// The record the save stores: the entries as shown, the part lines as JSON, the loaded report's id (none
// for a new report, which the store then gives one).
HapagReferReportModel recordToStore(
    HapagReferReportModel entries, const std::vector<PartData>& lines, const std::optional<std::int64_t>& loadedId);

} // namespace hapag_report
