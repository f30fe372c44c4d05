/*
 * Defines the JSON conversions that HapagReferReportModel declares, in a single source.
 */
#include "models/hapag_refer_report_model.h"

#include "models/record_json.h"

DEFINE_RECORD_CONVERSIONS(HapagReferReportModel)
