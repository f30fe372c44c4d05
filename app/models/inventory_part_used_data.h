#pragma once

#include "models/record_fields.h"

// One part used on a container during the voyage, a row of inventory_part_use_data.
struct InventoryPartUsedData {
    using Text = std::optional<std::string>;

    std::optional<int64_t> inventoryId;
    Text voyageNo;
    Text containerNo;
    Text manufacturer;
    Text partName;

    static constexpr auto fields()
    {
        using R = InventoryPartUsedData;
        return std::tuple { field("inventoryId", &R::inventoryId), field("voyageNo", &R::voyageNo),
            field("containerNo", &R::containerNo), field("manufacturer", &R::manufacturer),
            field("partName", &R::partName) };
    }
    RECORD_CONVERSIONS(InventoryPartUsedData)
};
