/*
 * Expands the VoyageModel conversions here, where models/record_json.h is included.
 */
#include "models/voyage_model.h"

#include "models/record_json.h"

DEFINE_RECORD_CONVERSIONS(VoyageModel)
