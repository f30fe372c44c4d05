#pragma once

#include "models/hapag_refer_report_model.h"
#include "models/part_data.h"
#include "platform/settings/repair_contact_settings.h"

#include <cstdint>
#include <string>
#include <vector>

// The reefer trouble report as the shipping line's paper form on one sheet of narrow columns: title
// band, request ticks, framed blocks with vertical tabs, X marks for the chosen options, the part lines
// from row 81 and a footer saying where the report goes.
namespace hapag_workbook {

std::vector<char> generateExcel(
    const HapagReferReportModel& report, const std::vector<PartData>& lines, const RepairContactSettings& contacts);

// "/HapagLloyd_Report_<dd-MM-yyyy>_<epoch milliseconds>.xlsx".
std::string fileName(const std::string& todayDashedDate, std::int64_t epochMilliseconds);

} // namespace hapag_workbook
