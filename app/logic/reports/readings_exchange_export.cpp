#include "logic/reports/readings_exchange_export.h"

#include "common/store/reading_groups.h"
#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"
#include "logic/reports/store_wait_guard.h"

namespace readings_exchange {

std::shared_ptr<const ExportLists> readExportLists(const std::vector<std::string>& openReport)
{
    refuseOnStoreWorker("the readings export");
    auto lists = std::make_shared<ExportLists>();
    // The store's futures hold the rows by pointer or are small: result() copies no long list.
    if (openReport.size() >= 2)
        lists->ongoing = SqlHelperVoyage::getTempReportDataOfSingleDay(openReport[0], openReport[1]).result();
    const std::shared_ptr<std::vector<TempDataModel>> stored = SqlHelperVoyage::run([](SQLite::Database& database) {
        return std::make_shared<std::vector<TempDataModel>>(voyage_store::readAllReadings(database));
    }).result();
    lists->allDays = groupReadings(std::move(*stored)).history;
    return lists;
}

} // namespace readings_exchange
