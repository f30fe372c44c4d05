#pragma once

#include "logic/reports/report_exports.h"

// The moment the report export tests and benchmarks export at: 5 March 2024, 14:05:09 local time (an
// afternoon hour, which a message id must keep), epoch milliseconds 1709647509123 for the file names.
inline const report_exports::ExportMoment sampleExportMoment { { 2024, 3, 5, 14, 5, 9 }, 1709647509123 };
