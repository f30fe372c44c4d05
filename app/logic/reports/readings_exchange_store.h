#pragma once

#include "logic/reports/reading_blocks.h"
#include "models/login_user_detail.h"
#include "models/temp_data_model.h"

#include <QFuture>
#include <SQLiteCpp/Database.h>
#include <memory>
#include <optional>
#include <vector>

// Storing readings imported from an exchange workbook. A reading's identity across installations is
// its container number, report date and report time together, whatever its voyage.
namespace readings_exchange {

// An imported row as it is stored: an absent user name becomes the sender's name, an absent e-mail
// the sender's e-mail when `withEmail`, and absent alert and defrost flags become 1 (none).
TempDataModel completedForStore(TempDataModel row, const std::optional<LoginUserDetail>& sender, bool withEmail);

// Inside the caller's transaction: inserts each row whose identity no stored reading has (an earlier
// row of the same import counts as stored) and gives the rows already present, in order. The stored
// identities are read once. The rows are taken over: each block goes once it is stored.
std::vector<TempDataModel> storeNewReadings(
    SQLite::Database& database, ReadingBlocks&& rows, const std::optional<LoginUserDetail>& sender);

// storeNewReadings as one store job in one transaction: a failure stores nothing.
QFuture<std::vector<TempDataModel>> exportExcelFileAndStoreIntoDatabase(
    ReadingBlocks rows, std::optional<LoginUserDetail> sender);

// "Add" of the rows already present: each is stored beside the reading it matches, all or none. The
// rows are shared with the screen that lists them, not copied: an import may find every row present.
QFuture<void> addSameReportReadings(
    std::shared_ptr<const std::vector<TempDataModel>> rows, std::optional<LoginUserDetail> sender);

} // namespace readings_exchange
