#include "logic/reports/readings_exchange_export.h"

#include "common/store/reading_groups.h"
#include "common/store/sql_helper_voyage.h"
#include "logic/reports/store_wait_guard.h"

#include <algorithm>

namespace readings_exchange {

namespace {

// Few enough rows to hold at once, enough that each store job reads many.
constexpr std::size_t readingsPerPiece = 2000;

} // namespace

std::shared_ptr<const ExportLists> readExportLists(const std::vector<std::string>& openReport)
{
    refuseOnStoreWorker("the readings export");
    auto lists = std::make_shared<ExportLists>();
    if (openReport.size() >= 2) {
        for (const TempDataModel& reading :
            SqlHelperVoyage::getTempReportDataOfSingleDay(openReport[0], openReport[1]).takeResult())
            lists->ongoing.push_back(*reading.idReport);
    }
    // Grouped by their keys alone: the full rows are read while the workbook is written.
    const std::shared_ptr<ReportKeyGroups> groups = SqlHelperVoyage::getReportKeyGroups().takeResult();
    lists->allDays.reserve(groups->history.size());
    for (const ReportKey& key : groups->history)
        lists->allDays.push_back(*key.idReport);
    return lists;
}

ReadingPieces storedReadings(std::shared_ptr<const std::vector<std::int64_t>> ids)
{
    return [ids = std::move(ids), next = std::size_t(0)]() mutable {
        refuseOnStoreWorker("the readings export");
        std::vector<TempDataModel> piece;
        // A piece whose rows are all gone is passed over, so that an empty piece ends the rows.
        while (piece.empty() && next < ids->size()) {
            const std::size_t end = std::min(ids->size(), next + readingsPerPiece);
            piece = SqlHelperVoyage::getTempReportDataIdsVise(
                std::vector<std::int64_t>(ids->begin() + std::ptrdiff_t(next), ids->begin() + std::ptrdiff_t(end)))
                        .takeResult();
            next = end;
        }
        return piece;
    };
}

} // namespace readings_exchange
