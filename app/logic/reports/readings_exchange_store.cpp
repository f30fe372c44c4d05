/*
 * Puts imported readings into the store and sets apart those it already holds. storeNewReadings
 * works in a transaction its caller has open, and exportExcelFileAndStoreIntoDatabase runs it as a
 * store job of its own. addSameReportReadings inserts its rows with no lookup, so it can store a
 * second reading under a key already taken.
 */
#include "logic/reports/readings_exchange_store.h"

#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"

#include <set>

namespace readings_exchange {

namespace {

using ReadingKey = voyage_store::ReadingStamp;

constexpr int64_t noAlerts = 1;
constexpr int64_t noDefrost = 1;

// A row lacking one of the three has no key: it is inserted without a lookup and is not remembered
// for later rows.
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
    // The flags are filled in even when there is no sender.
    if (!row.haveInputAlerts)
        row.haveInputAlerts = noAlerts;
    if (!row.haveDefrostMode)
        row.haveDefrostMode = noDefrost;
    return row;
}

std::vector<TempDataModel> storeNewReadings(
    SQLite::Database& database, ReadingBlocks&& rows, const std::optional<LoginUserDetail>& sender)
{
    // A stored reading without one of the three matches no imported row (imported rows always carry texts).
    std::set<ReadingKey> known = voyage_store::storedReadingStamps(database);
    // One statement for every row: preparing it per row would take most of a large import's time.
    voyage_store::ReadingInserter inserter(database);
    std::vector<TempDataModel> present;
    std::move(rows).consume([&](TempDataModel& row) {
        // Taken as a copy before the row is moved, since it is needed again after the insert.
        std::optional<ReadingKey> key = keyOf(row);
        if (key && known.count(*key)) {
            present.push_back(std::move(row));
            return;
        }
        inserter.insert(completedForStore(std::move(row), sender, true));
        // Of two new rows with one key, the first is inserted and the second lands in `present`.
        if (key)
            known.insert(std::move(*key));
    });
    return present;
}

QFuture<std::vector<TempDataModel>> exportExcelFileAndStoreIntoDatabase(
    ReadingBlocks rows, std::optional<LoginUserDetail> sender)
{
    return SqlHelperVoyage::runInTransaction(
        [rows = std::move(rows), sender = std::move(sender)](
            SQLite::Database& database) mutable { return storeNewReadings(database, std::move(rows), sender); });
}

QFuture<void> addSameReportReadings(
    std::shared_ptr<const std::vector<TempDataModel>> rows, std::optional<LoginUserDetail> sender)
{
    // The job holds the shared pointer, so the rows outlive the caller's own hold on them.
    return SqlHelperVoyage::runInTransaction(
        [rows = std::move(rows), sender = std::move(sender)](SQLite::Database& database) {
            voyage_store::ReadingInserter inserter(database);
            for (const TempDataModel& row : *rows)
                inserter.insert(completedForStore(row, sender, false));
        });
}

} // namespace readings_exchange
