#pragma once

#include "models/temp_data_model.h"

#include <memory>
#include <string>
#include <vector>

// What an export of readings can write, read and grouped as one piece of work off the UI thread: with
// hundreds of thousands of stored readings the grouping alone would hold the window.
namespace readings_exchange {

struct ExportLists {
    // Every stored reading with a container number, grouped by container, newest report first.
    std::vector<TempDataModel> allDays;
    // The open report's readings changed today, in stored order; none without an open report.
    std::vector<TempDataModel> ongoing;
};

// `openReport` is the open-report header (its report date and time first); shorter than two entries
// means no open report. Blocks on the store, so it runs on a background worker, never on the UI thread
// or the store's own (it throws std::logic_error there rather than wait on itself). Throws the store's
// error when a read fails.
std::shared_ptr<const ExportLists> readExportLists(const std::vector<std::string>& openReport);

} // namespace readings_exchange
