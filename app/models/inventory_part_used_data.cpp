/*
 * Defines the JSON conversions that InventoryPartUsedData declares, in a single source.
 */
#include "models/inventory_part_used_data.h"

#include "models/record_json.h"

DEFINE_RECORD_CONVERSIONS(InventoryPartUsedData)
