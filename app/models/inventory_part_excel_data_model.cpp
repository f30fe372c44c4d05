/*
 * Defines the JSON conversions that InventoryPartExcelDataModel declares, in a single source.
 */
#include "models/inventory_part_excel_data_model.h"

#include "models/record_json.h"

DEFINE_RECORD_CONVERSIONS(InventoryPartExcelDataModel)
