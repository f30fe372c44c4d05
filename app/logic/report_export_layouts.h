#pragma once

#include "logic/report_list_export.h"

// The file of each export kind, for the report list's one dispatch point (a ReportExportLayout). Runs
// off the UI thread; the clock gives the file name's date and milliseconds and the ".sde" message id.
ReportExportFile buildReportExport(const ReportExportInput& input);
