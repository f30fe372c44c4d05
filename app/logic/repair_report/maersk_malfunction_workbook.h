#pragma once

#include "models/maersk_reefer_malfunction_report_model.h"
#include "models/part_data.h"
#include "platform/settings/repair_contact_settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The malfunction report as the shipping line's paper form on one sheet: title block, vessel and reefer
// information, the unit before repair (columns A to Z) and after (AA to AY), cannibalization, spare
// parts and the names of master and electrician.
namespace maersk_workbook {

// The part lines as the sheet shows them: the form's lines, or three blank ones when it has none (the
// blank lines belong to the sheet only; the form keeps its list).
std::vector<PartData> sheetPartLines(const std::vector<PartData>& formLines);

// `statusColor` is 0xAARRGGBB (none: no fill).
std::vector<char> generateExcel(const MaerskReeferMalfunctionReportModel& report,
    const std::vector<PartData>& formLines, std::optional<std::uint32_t> statusColor,
    const RepairContactSettings& contacts);

// "/RefMalfunction_Report_<dd-MM-yyyy>_<epoch milliseconds>.xlsx".
std::string fileName(const std::string& todayDashedDate, std::int64_t epochMilliseconds);

} // namespace maersk_workbook
