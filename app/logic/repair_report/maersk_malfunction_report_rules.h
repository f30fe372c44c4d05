#pragma once

#include "models/maersk_reefer_malfunction_report_model.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include <cstdint>
#include <optional>
#include <string>

struct DataInfo;

// The rules of the malfunction form that do not need a window. The form's entries are held in the
// report record itself: a text entry as its text ("" when untouched), an option as its chosen text
// (absent until chosen).
namespace maersk_report {

// The message of the first of the 34 required entries that is missing, in the form's order, or nothing
// when the report may be saved. A text of blanks counts as filled.
std::optional<std::string> firstMissingEntry(const MaerskReeferMalfunctionReportModel& report);

// The status colour (0xAARRGGBB) by the status's place in the repair-status list; green for the first and
// last place and for a text that is not in the list.
std::uint32_t statusColor(const std::string& status);

// A new report's entries: the unit number, the stowage ("Not available" without one), the voyage's IMO
// number and vessel name, and the set point, vent and commodity of the reading row, else the manifest row.
MaerskReeferMalfunctionReportModel prefill(const std::optional<TempDataModel>& reading,
    const std::optional<DataInfo>& manifest, const VoyageModel& voyage, const std::string& containerNumber,
    const std::optional<std::string>& stowagePosition);

} // namespace maersk_report
