/*
 * Defines the JSON conversions that ReportData declares, in a single source.
 */
#include "models/report_data.h"

#include "models/record_json.h"

DEFINE_RECORD_CONVERSIONS(ReportData)
