#pragma once

#include "models/record_fields.h"

// One line of the spares stock, a row of inventory_part_excel_file (its columns `no` and
// `sheetName` are not part of the record). Quantities and prices are texts.
struct InventoryPartExcelDataModel {
    using Text = std::optional<std::string>;

    std::optional<int64_t> inventoryExcelId;
    Text partName;
    Text manufacturer;
    Text lastPartNumber;
    Text previousPartNumber;
    Text targetQty;
    Text actualQty;
    Text pricePerPiece;
    Text totalPrice;
    Text remark;

    static constexpr auto fields()
    {
        using R = InventoryPartExcelDataModel;
        return std::tuple { field("inventoryExcelId", &R::inventoryExcelId), field("partName", &R::partName),
            field("manufacturer", &R::manufacturer), field("lastPartNumber", &R::lastPartNumber),
            field("previousPartNumber", &R::previousPartNumber), field("targetQty", &R::targetQty),
            field("actualQty", &R::actualQty), field("pricePerPiece", &R::pricePerPiece),
            field("totalPrice", &R::totalPrice), field("remark", &R::remark) };
    }
    RECORD_CONVERSIONS(InventoryPartExcelDataModel)
};
