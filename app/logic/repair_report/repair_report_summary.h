#pragma once

#include "models/repair_report_data.h"

#include <string>
#include <vector>

// The summary of every stored technical-assistance report and its fault-report workbook.
namespace repair_summary {

// The parts text: the part names as they were picked, joined with ", " ("Compressor+, Relay+" gives
// "Compressor, Relay").
std::string faultString(const std::string& storedParts);

// Newest report date ("dd/MM/yyyy") first; reports without a readable date last, in stored order.
void sortNewestFirst(std::vector<RepairReportData>& reports);

std::vector<char> workbookBytes(const std::vector<RepairReportData>& sortedReports);

// "Repair_Report_Summary_<dd-MM-yyyy>_<epoch milliseconds>.xlsx", for the Documents folder.
std::string fileName(const std::string& todayDashedDate, long long epochMilliseconds);

} // namespace repair_summary
