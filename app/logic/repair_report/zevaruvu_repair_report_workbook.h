#pragma once

#include "models/repair_report_data.h"
#include "platform/settings/repair_contact_settings.h"
#include "platform/workbooks/workbook_writer.h"

#include <string>
#include <vector>

// The technical-assistance form as the shipping line's workbook: one sheet "Blad1" on a grid of narrow
// columns, each required label that has no value highlighted.
namespace zevaruvu_workbook {

void layOut(Worksheet& sheet, const RepairReportData& report, const RepairContactSettings& contacts);
std::vector<char> generateExcel(const RepairReportData& report, const RepairContactSettings& contacts);

// "/TA form <containerNo>_<dd.MM.yyyy>.xlsx", the name under which the Downloads writer stores it.
std::string fileName(const RepairReportData& report, const std::string& todayDottedDate);

} // namespace zevaruvu_workbook
