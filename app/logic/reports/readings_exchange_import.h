#pragma once

#include "common/store/reading_table_row.h"
#include "models/login_user_detail.h"
#include "models/temp_data_model.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The whole import of an exchange workbook as one piece of work off the UI thread: a voyage may hold
// hundreds of thousands of readings, too many to copy or group on the window's thread.
namespace readings_exchange {

struct WorkbookImport {
    std::optional<LoginUserDetail> sender;
    // The workbook held no reading: nothing was stored.
    bool noRows = false;
    // The rows whose container, report date and report time a stored reading already had, in order.
    std::vector<TempDataModel> present;
    // Every stored reading after the import, grouped by container, as the readings table shows it.
    std::vector<ReadingTableRow> history;
};

// Reads the workbook, stores its new rows in one transaction and groups what is stored then. Blocks
// on the store, so it runs on a background worker, never on the UI thread or the store's own (it
// throws std::logic_error there rather than wait on itself). Throws InvalidExchangeFile for a file
// that is not an exchange workbook, and the store's error when storing fails (then nothing is stored).
// The result is handed over, not copied: the caller may move its lists out.
std::shared_ptr<WorkbookImport> importWorkbook(std::string bytes);

} // namespace readings_exchange
