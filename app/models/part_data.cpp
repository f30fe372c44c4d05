/*
 * Defines the JSON conversions that PartData declares, in a single source.
 */
#include "models/part_data.h"

#include "models/record_json.h"

DEFINE_RECORD_CONVERSIONS(PartData)
