/*
 * Expands the TempDataModel conversions here, where models/record_json.h is included.
 */
#include "models/temp_data_model.h"

#include "models/record_json.h"

DEFINE_RECORD_CONVERSIONS(TempDataModel)
