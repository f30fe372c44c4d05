#include "logic/reports/readings_exchange_store.h"

#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"

#include <SQLiteCpp/Statement.h>
#include <set>
#include <tuple>

namespace readings_exchange {

namespace {

using ReadingKey = std::tuple<std::string, std::string, std::string>;

constexpr int64_t noAlerts = 1;
constexpr int64_t noDefrost = 1;

// A stored NULL in any of the three matches no imported row (imported rows always carry texts).
std::set<ReadingKey> storedKeys(SQLite::Database& database)
{
    std::set<ReadingKey> keys;
    SQLite::Statement query(database,
        "SELECT containerNo, reportDate, reportTime FROM report "
        "WHERE containerNo IS NOT NULL AND reportDate IS NOT NULL AND reportTime IS NOT NULL");
    while (query.executeStep())
        keys.emplace(query.getColumn(0).getString(), query.getColumn(1).getString(), query.getColumn(2).getString());
    return keys;
}

std::optional<ReadingKey> keyOf(const TempDataModel& row)
{
    if (!row.containerNo || !row.reportDate || !row.reportTime)
        return std::nullopt;
    return ReadingKey { *row.containerNo, *row.reportDate, *row.reportTime };
}

} // namespace

TempDataModel completedForStore(TempDataModel row, const std::optional<LoginUserDetail>& sender, bool withEmail)
{
    if (sender) {
        if (!row.userName)
            row.userName = sender->name;
        if (withEmail && !row.userEmail)
            row.userEmail = sender->email;
    }
    if (!row.haveInputAlerts)
        row.haveInputAlerts = noAlerts;
    if (!row.haveDefrostMode)
        row.haveDefrostMode = noDefrost;
    return row;
}

std::vector<TempDataModel> storeNewReadings(
    SQLite::Database& database, const std::vector<TempDataModel>& rows, const std::optional<LoginUserDetail>& sender)
{
    std::set<ReadingKey> known = storedKeys(database);
    std::vector<TempDataModel> present;
    for (const TempDataModel& row : rows) {
        const std::optional<ReadingKey> key = keyOf(row);
        if (key && known.count(*key)) {
            present.push_back(row);
            continue;
        }
        voyage_store::insertReading(database, completedForStore(row, sender, true));
        if (key)
            known.insert(*key);
    }
    return present;
}

QFuture<std::vector<TempDataModel>> exportExcelFileAndStoreIntoDatabase(
    std::vector<TempDataModel> rows, std::optional<LoginUserDetail> sender)
{
    return SqlHelperVoyage::runInTransaction(
        [rows = std::move(rows), sender = std::move(sender)](
            SQLite::Database& database) { return storeNewReadings(database, rows, sender); });
}

QFuture<void> addSameReportReadings(std::vector<TempDataModel> rows, std::optional<LoginUserDetail> sender)
{
    return SqlHelperVoyage::runInTransaction(
        [rows = std::move(rows), sender = std::move(sender)](SQLite::Database& database) {
            for (const TempDataModel& row : rows)
                voyage_store::insertReading(database, completedForStore(row, sender, false));
        });
}

} // namespace readings_exchange
