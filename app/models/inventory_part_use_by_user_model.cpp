/*
 * Defines the JSON conversions that InventoryPartUseByUserModel declares, in a single source.
 */
#include "models/inventory_part_use_by_user_model.h"

#include "models/record_json.h"

DEFINE_RECORD_CONVERSIONS(InventoryPartUseByUserModel)
