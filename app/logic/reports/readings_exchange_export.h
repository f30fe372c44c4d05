#pragma once

#include "logic/reports/readings_exchange_workbook.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What an export of readings can write, read and grouped as one piece of work off the UI thread: with
// hundreds of thousands of stored readings the grouping alone would hold the window. The lists hold the
// readings' ids; the rows are read again piece by piece while the workbook is written.
namespace readings_exchange {

struct ExportLists {
    // Every stored reading with a container number, grouped by container, newest report first.
    std::vector<std::int64_t> allDays;
    // The open report's readings changed today, in stored order; none without an open report.
    std::vector<std::int64_t> ongoing;
};

// `openReport` is the open-report header (its report date and time first); shorter than two entries
// means no open report. Blocks on the store, so it runs on a background worker, never on the UI thread
// or the store's own (it throws std::logic_error there rather than wait on itself). Throws the store's
// error when a read fails.
std::shared_ptr<const ExportLists> readExportLists(const std::vector<std::string>& openReport);

// The stored readings of `ids`, in that order, read from the store a piece at a time as the workbook
// asks for them; ids no longer stored are left out. Blocks on the store as readExportLists does.
ReadingPieces storedReadings(std::shared_ptr<const std::vector<std::int64_t>> ids);

} // namespace readings_exchange
