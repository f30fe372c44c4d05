/*
 * Holds one use of a part as optional values, with the stored key of each listed in fields().
 */
#pragma once

#include "models/record_fields.h"

// One recorded use of a part, a row of user_wise_inventory_part_use_data.
struct InventoryPartUseByUserModel {
    using Text = std::optional<std::string>;

    std::optional<int64_t> partUseId;
    Text manufacturer;
    Text containerNo;
    Text partName;
    Text lastPartNumber;
    Text userId;
    // A text, not a number, so adding up several uses means parsing each one and allowing for
    // absent or non-numeric values.
    Text totalUsePart;
    Text partUseDateAndTime;

    static constexpr auto fields()
    {
        using R = InventoryPartUseByUserModel;
        return std::tuple { field("partUseId", &R::partUseId), field("manufacturer", &R::manufacturer),
            field("containerNo", &R::containerNo), field("partName", &R::partName),
            field("lastPartNumber", &R::lastPartNumber), field("userId", &R::userId),
            field("totalUsePart", &R::totalUsePart), field("partUseDateAndTime", &R::partUseDateAndTime) };
    }
    RECORD_CONVERSIONS(InventoryPartUseByUserModel)
};
