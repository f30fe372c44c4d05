#pragma once

#include "models/inventory_part_excel_data_model.h"
#include "models/inventory_part_use_by_user_model.h"
#include "platform/core/shared_rows.h"

#include <QFuture>
#include <SQLiteCpp/Database.h>
#include <memory>
#include <string>
#include <vector>

struct SparesMergeResult {
    // The whole local stock after the merge, in table order.
    std::vector<InventoryPartExcelDataModel> stock;
    // Local lines that could not be recounted (their count or price is not a number), by partLabel.
    std::vector<std::string> skippedParts;
    // Recounted lines left below zero (more uses recorded than pieces counted), by partLabel and count.
    std::vector<std::string> belowZero;
    int insertedUses = 0;
    int recountedLines = 0;
};

namespace spares_exchange {

// The merge of an imported exchange workbook, as one job inside the caller's transaction: uses this
// installation does not know yet are added, then each imported part's local stock line (matched by
// partKey) is recounted from its counted quantity and its number of recorded uses.
// The sender's stock values are never stored. Throws on any store failure.
SparesMergeResult mergeInto(SQLite::Database& database, const std::vector<InventoryPartUseByUserModel>& uses,
    const std::vector<InventoryPartExcelDataModel>& parts);

// mergeInto as one store job in one transaction: a failure stores nothing. The job shares the caller's
// lists rather than copying them on the UI thread, and hands its result over by pointer (the stock it
// read back may hold 100,000 lines).
QFuture<std::shared_ptr<SparesMergeResult>> addInventoryDataIntoDatabase(
    SharedRows<InventoryPartUseByUserModel> uses, SharedRows<InventoryPartExcelDataModel> parts);

} // namespace spares_exchange
