/*
 * Defines the JSON conversions that InputAlertModel declares, in a single source.
 */
#include "models/input_alert_model.h"

#include "models/record_json.h"

DEFINE_RECORD_CONVERSIONS(InputAlertModel)
