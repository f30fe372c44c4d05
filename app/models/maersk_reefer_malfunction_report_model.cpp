/*
 * Defines the JSON conversions that MaerskReeferMalfunctionReportModel declares, in a single
 * source.
 */
#include "models/maersk_reefer_malfunction_report_model.h"

#include "models/record_json.h"

DEFINE_RECORD_CONVERSIONS(MaerskReeferMalfunctionReportModel)
