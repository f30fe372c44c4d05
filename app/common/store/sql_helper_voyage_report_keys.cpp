/*
 * Finds readings by small extracts, so that a table view can hold keys or ids and fetch full rows
 * later. The id queries share idsOf, and the key queries share readReportKeys, whose result can
 * also be grouped before it leaves the job. getTempReportDataIdsVise is the second step: it takes
 * such ids and returns the full readings in the order asked for.
 */
#include "common/store/reading_groups.h"
#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"

#include <unordered_map>

using namespace voyage_store;

namespace {

// The first selected column must be the integer key, and the ids keep the order the SQL gives
// them, so each caller states its own ORDER BY.
std::vector<int64_t> idsOf(SQLite::Database& database, const std::string& sql, const std::vector<OrderedJson>& values)
{
    SQLite::Statement query(database, sql);
    bindValues(query, values);
    std::vector<int64_t> ids;
    while (query.executeStep())
        ids.push_back(query.getColumn(0).getInt64());
    return ids;
}

std::vector<ReportKey> readReportKeys(SQLite::Database& database)
{
    std::vector<ReportKey> keys;
    // The count only saves the vector from growing step by step.
    keys.reserve(size_t(database.execAndGet("SELECT COUNT(*) FROM report").getInt64()));
    SQLite::Statement query(
        database, "SELECT idReport, containerNo, reportDate, reportTime FROM report ORDER BY idReport");
    while (query.executeStep()) {
        ReportKey key;
        readColumn(query, 0, "idReport", key.idReport);
        readColumn(query, 1, "containerNo", key.containerNo);
        readColumn(query, 2, "reportDate", key.reportDate);
        readColumn(query, 3, "reportTime", key.reportTime);
        keys.push_back(std::move(key));
    }
    return keys;
}

} // namespace

// Collects each stored combination of container, date and time once, so a caller can test whether
// a reading is already there. It takes an open database, which lets the test and a following write
// share one job.
std::set<ReadingStamp> voyage_store::storedReadingStamps(SQLite::Database& database)
{
    std::set<ReadingStamp> stamps;
    // Rows lacking one of the three are left out; read as text, a NULL would look like an empty
    // string and give a false match.
    SQLite::Statement query(database,
        "SELECT containerNo, reportDate, reportTime FROM report "
        "WHERE containerNo IS NOT NULL AND reportDate IS NOT NULL AND reportTime IS NOT NULL");
    while (query.executeStep())
        stamps.emplace(query.getColumn(0).getString(), query.getColumn(1).getString(), query.getColumn(2).getString());
    return stamps;
}

namespace {

// Enough ids per statement to page a table, few enough for SQLite's bound-value limit.
constexpr size_t idsPerStatement = 500;

} // namespace

QFuture<std::vector<ReportKey>> SqlHelperVoyage::getReportKeys()
{
    return run(readReportKeys);
}

QFuture<std::shared_ptr<ReportKeyGroups>> SqlHelperVoyage::getReportKeyGroups()
{
    return run([](SQLite::Database& database) {
        // Grouping is done inside the job as well, so the thread that asked does not have to do
        // it.
        return std::make_shared<ReportKeyGroups>(groupReadings(readReportKeys(database)));
    });
}

QFuture<std::vector<int64_t>> SqlHelperVoyage::getReportIdsDateTimeVise(const Text& reportDate, const Text& reportTime)
{
    return run([reportDate, reportTime](SQLite::Database& database) {
        // SQLite compares texts byte by byte, which for UTF-8 is the order of the character codes.
        return idsOf(database,
            "SELECT idReport FROM report WHERE reportDate = ? AND reportTime = ? ORDER BY stowagePosition, idReport",
            { textValue(reportDate), textValue(reportTime) });
    });
}

QFuture<std::vector<TempDataModel>> SqlHelperVoyage::getTempReportDataIdsVise(std::vector<int64_t> ids)
{
    return run([ids = std::move(ids)](SQLite::Database& database) {
        // An IN query does not return rows in the order of its list, so they are gathered by key
        // first and put in order afterwards.
        std::unordered_map<int64_t, TempDataModel> found;
        for (size_t start = 0; start < ids.size(); start += idsPerStatement) {
            // 1,200 ids are read in three statements of 500, 500 and 200. With no ids the loop is
            // skipped and no statement runs.
            const size_t count = std::min(idsPerStatement, ids.size() - start);
            // The first question mark is already in the text, so the others can each bring their
            // comma: three ids give IN (?,?,?).
            std::string sql = "SELECT * FROM report WHERE idReport IN (?";
            std::vector<OrderedJson> values { ids[start] };
            for (size_t i = 1; i < count; ++i) {
                sql += ",?";
                values.emplace_back(ids[start + i]);
            }
            for (TempDataModel& row : readRecords<TempDataModel>(database, sql + ")", values))
                found.emplace(*row.idReport, std::move(row));
        }
        std::vector<TempDataModel> rows;
        rows.reserve(found.size());
        // The result follows ids, not the table. An id without a row is skipped, so the result can
        // be shorter than the request and must not be matched to it by position. A repeated id
        // gives its row again, which is why rows are copied and not moved out of the map.
        for (int64_t id : ids) {
            if (auto it = found.find(id); it != found.end())
                rows.push_back(it->second);
        }
        return rows;
    });
}

QFuture<std::vector<int64_t>> SqlHelperVoyage::getReportIdsInputAlertVise()
{
    // Uses the same condition and order as getTempReportDataInputAlertVise, where 0 marks an
    // alert, but returns only the keys.
    return run([](SQLite::Database& database) {
        return idsOf(database, "SELECT idReport FROM report WHERE haveInputAlerts = ? ORDER BY idReport", { 0 });
    });
}

QFuture<std::vector<int64_t>> SqlHelperVoyage::getReportIdsErrorCodeVise()
{
    // The keys of the rows that getTempReportDataErrorCodeVise returns; a NULL and an empty
    // errorCode both count as no error.
    return run([](SQLite::Database& database) {
        return idsOf(database,
            "SELECT idReport FROM report WHERE errorCode IS NOT NULL AND errorCode != ? ORDER BY idReport", { "" });
    });
}
