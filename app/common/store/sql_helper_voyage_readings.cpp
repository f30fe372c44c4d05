/*
 * Stores, changes, deletes and searches the readings in the report table through jobs on the
 * database worker. Simple searches go through readingsWhere, which adds a condition to one common
 * SELECT. Searches by time span and for the latest reading parse the stored texts into number
 * arrays with the year or hour first, because the texts themselves do not sort by time. Inserts
 * pass through ReadingInserter, which fills in a missing modification date; updates set that date
 * themselves.
 */
#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

using namespace voyage_store;

namespace {

// Reads `count` numbers of one to `maxDigits[i]` digits, separated by `separators[i]`, and nothing after.
template <size_t count>
std::optional<std::array<int, count>> readNumbers(
    std::string_view text, const std::array<int, count>& maxDigits, std::string_view separators)
{
    // With limits {2, 2} and separator ":", "9:30" gives {9, 30}. "123:5" fails: the first field
    // stops after 12 and the next character is 3, not the colon.
    std::array<int, count> numbers {};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) {
            // Before every field but the first, one separator must follow exactly, so separators
            // needs at least count - 1 characters.
            if (at == end || *at != separators[i - 1])
                return std::nullopt;
            ++at;
        }
        const char* start = at;
        // The end is tested before the character is read, since a string_view need not end in a
        // zero byte. The digit limit also keeps the numbers small enough for an int.
        while (at != end && *at >= '0' && *at <= '9' && at - start < maxDigits[i])
            ++at;
        // No progress means the field is empty, as in "9:", which is refused instead of being read
        // as 0.
        if (at == start || std::from_chars(start, at, numbers[i]).ec != std::errc())
            return std::nullopt;
    }
    if (at != end)
        return std::nullopt;
    return numbers;
}

// QDate knows month lengths and leap years: 29 February is accepted for 2024 and refused for 2023.
bool validDate(int year, int month, int day)
{
    return QDate(year, month, day).isValid();
}

bool validTime(int hour, int minute, int second)
{
    // 24:00:00 and a second of 60 are refused.
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

using Stamp = std::array<int, 6>; // year, month, day, hour, minute, second

// "dd-MM-yyyy HH:mm:ss", each field but the year also with one digit (the date filter's bounds
// carry the hour without a leading zero). Hours are 00 to 23.
std::optional<Stamp> readCreationStamp(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    // The five separators stand between six fields: two dashes, a space, two colons. The numbers
    // come out in text order, day first, which is why the checks below use index 2 for the year
    // and 0 for the day.
    const auto n = readNumbers<6>(*text, { 2, 2, 4, 2, 2, 2 }, "-- ::");
    if (!n || !validDate((*n)[2], (*n)[1], (*n)[0]) || !validTime((*n)[3], (*n)[4], (*n)[5]))
        return std::nullopt;
    // The year goes first because std::array compares from its first element on. "01-03-2024
    // 00:00:00" becomes {2024, 3, 1, 0, 0, 0}, which is greater than {2024, 2, 28, 0, 0, 0}.
    return Stamp { (*n)[2], (*n)[1], (*n)[0], (*n)[3], (*n)[4], (*n)[5] };
}

// A report date is "yyyy-MM-dd" as the new-report form writes it; "dd-MM-yyyy" is read as well.
std::optional<std::array<int, 3>> readReportDate(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    // "01-03-2024" does not pass this pattern: the last field takes only 20 and leaves 24 over, so
    // the text goes on to the day-first pattern below.
    if (auto n = readNumbers<3>(*text, { 4, 2, 2 }, "--"); n && validDate((*n)[0], (*n)[1], (*n)[2]))
        return n;
    // The fields are turned round so that both notations give {year, month, day} and can be
    // compared with each other.
    if (auto n = readNumbers<3>(*text, { 2, 2, 4 }, "--"); n && validDate((*n)[2], (*n)[1], (*n)[0]))
        return std::array<int, 3> { (*n)[2], (*n)[1], (*n)[0] };
    return std::nullopt;
}

// A report time is the hour and minute without leading zeros ("9:30", "14:5"); seconds are allowed.
std::optional<std::array<int, 3>> readReportTime(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    // A time without seconds counts as second 0, so "9:30" and "9:30:00" are equal when compared.
    if (auto n = readNumbers<2>(*text, { 2, 2 }, ":"); n && validTime((*n)[0], (*n)[1], 0))
        return std::array<int, 3> { (*n)[0], (*n)[1], 0 };
    if (auto n = readNumbers<3>(*text, { 2, 2, 2 }, "::"); n && validTime((*n)[0], (*n)[1], (*n)[2]))
        return n;
    return std::nullopt;
}

const std::vector<std::string>& writtenColumns()
{
    // The lambda runs once, on first use, and later calls return the same list.
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> keys = recordKeys<TempDataModel>();
        // This relies on idReport being the first key of TempDataModel; if the order of keys
        // changes, another column would be dropped and the key written.
        keys.erase(keys.begin()); // idReport is left to SQLite
        return keys;
    }();
    return columns;
}

// The condition becomes part of the SQL text, so it must be a fixed phrase with a question mark
// for each value. The values are bound in the order of those marks.
QFuture<std::vector<TempDataModel>> readingsWhere(std::string condition, std::vector<OrderedJson> values)
{
    return SqlHelperVoyage::run(
        [condition = std::move(condition), values = std::move(values)](SQLite::Database& database) {
            return readRecords<TempDataModel>(
                database, "SELECT * FROM report WHERE " + condition + " ORDER BY idReport", values);
        });
}

} // namespace

// The day is taken once here, so all readings written through one inserter without a date of their
// own get the same day, even if the work runs past midnight.
voyage_store::ReadingInserter::ReadingInserter(SQLite::Database& database)
    : insert_(database, "report", writtenColumns())
    , today_(today())
{
}

int64_t voyage_store::ReadingInserter::insert(const TempDataModel& reading)
{
    // A reading that brings its own modification date keeps it; only a missing one is filled in,
    // and on a copy, because the caller's reading is const.
    if (reading.modifiedTempReportDate)
        return insert_.insert(reading);
    dated_ = reading; // assigned, so the strings' buffers are reused from row to row
    dated_.modifiedTempReportDate = today_;
    return insert_.insert(dated_);
}

// Builds the inserter and takes the date anew for each call. For many readings keep one
// ReadingInserter and call insert on it.
int64_t voyage_store::insertReading(SQLite::Database& database, const TempDataModel& reading)
{
    return ReadingInserter(database).insert(reading);
}

QFuture<int64_t> SqlHelperVoyage::createTempReport(const TempDataModel& reading)
{
    return run([reading](SQLite::Database& database) { return insertReading(database, reading); });
}

QFuture<int> SqlHelperVoyage::updateRawOfReport(std::optional<int64_t> idReport, const TempDataModel& values)
{
    // The columns a reading's edit may change; the container, unit and user columns stay as stored.
    static const std::vector<std::string> columns { "setTemp", "loadingTemp", "DAT", "RAT", "freshAir", "CO2set",
        "CO2actual", "O2set", "O2actual", "CA", "CT", "errorCode", "remark", "commodity", "haveInputAlerts",
        "haveDefrostMode", "loadingDate", "loadingTime", "otherInformation", "modifiedTempReportDate", "idReport" };
    OrderedJson row = values.toJson();
    // The key comes from the argument and replaces the one in values, so the row changed is the
    // one the caller named.
    row["idReport"] = numberValue(idReport);
    // The column list is static and therefore needs no capture. The lambda is mutable because it
    // still changes its own copy of the row.
    return run([row = std::move(row)](SQLite::Database& database) mutable {
        // The date is set when the job runs, not when it is queued, and overrides whatever values
        // carried.
        row["modifiedTempReportDate"] = today();
        return updateRow(database, "report", "idReport", row, columns);
    });
}

QFuture<int> SqlHelperVoyage::deleteReportRow(std::optional<int64_t> idReport)
{
    return run([idReport](SQLite::Database& database) {
        return executeStatement(database, "DELETE FROM report WHERE idReport = ?", { numberValue(idReport) });
    });
}

QFuture<int> SqlHelperVoyage::deleteReportContainer(const Text& containerNo)
{
    // Removes all readings of this container, whatever their date; deleteReportRow takes out a
    // single one.
    return run([containerNo](SQLite::Database& database) {
        return executeStatement(database, "DELETE FROM report WHERE containerNo = ?", { textValue(containerNo) });
    });
}

QFuture<int> SqlHelperVoyage::deleteReport()
{
    return run([](SQLite::Database& database) { return executeStatement(database, "DELETE FROM report"); });
}

// Needs an open database and works at once, so it can be called from inside another job;
// getAllTempData wraps it in a job of its own.
std::vector<TempDataModel> voyage_store::readAllReadings(SQLite::Database& database)
{
    return readRecords<TempDataModel>(
        database, "SELECT * FROM report ORDER BY idReport", {}, SIZE_MAX, tableRowCount(database, "report"));
}

std::vector<ReadingTableRow> voyage_store::readReadingTableRows(SQLite::Database& database)
{
    // The loop further down reads by position, so this order is fixed: five leading columns at 0
    // to 4, then the packed keys from 5 on.
    std::string sql = "SELECT idReport, containerNo, reportDate, reportTime, createdTempReportDate IS NOT NULL";
    for (const char* key : ReadingTableRow::packedKeys)
        sql += std::string(", ") + key;
    SQLite::Statement query(database, sql + " FROM report ORDER BY idReport");
    std::vector<ReadingTableRow> rows;
    rows.reserve(tableRowCount(database, "report"));
    // One set of texts serves all rows; every entry is read again for each row before setPacked
    // takes them.
    ReadingTableRow::PackedTexts texts;
    while (query.executeStep()) {
        ReadingTableRow row;
        readColumn(query, 0, "idReport", row.idReport);
        readColumn(query, 1, "containerNo", row.containerNo);
        readColumn(query, 2, "reportDate", row.reportDate);
        readColumn(query, 3, "reportTime", row.reportTime);
        row.stamped = query.getColumn(4).getInt() != 0;
        // Packed key i stands in column i + 5, so key 0 is column 5, right after the stamped flag.
        for (std::size_t i = 0; i < ReadingTableRow::packedCount; ++i)
            readColumn(query, int(i) + 5, ReadingTableRow::packedKeys[i], texts[i]);
        row.setPacked(texts);
        rows.push_back(std::move(row));
    }
    return rows;
}

QFuture<std::vector<TempDataModel>> SqlHelperVoyage::getAllTempData()
{
    return run([](SQLite::Database& database) { return voyage_store::readAllReadings(database); });
}

QFuture<std::vector<TempDataModel>> SqlHelperVoyage::getTempReportDataIdVise(std::optional<int64_t> idReport)
{
    return readingsWhere("idReport = ?", { numberValue(idReport) });
}

QFuture<std::vector<TempDataModel>> SqlHelperVoyage::getReportDataFromContainerVise(const Text& containerNo)
{
    return readingsWhere("containerNo = ?", { textValue(containerNo) });
}

QFuture<std::vector<TempDataModel>> SqlHelperVoyage::getTempReportDataDateTimeVise(
    const Text& reportDate, const Text& reportTime)
{
    // Date and time are matched as texts here, so "9:30" does not find a reading stored as
    // "09:30".
    return readingsWhere("reportDate = ? AND reportTime = ?", { textValue(reportDate), textValue(reportTime) });
}

QFuture<std::vector<TempDataModel>> SqlHelperVoyage::getTempReportDataDateTimeAndContainerVise(
    const Text& containerNo, const Text& reportDate, const Text& reportTime)
{
    return readingsWhere("containerNo = ? AND reportDate = ? AND reportTime = ?",
        { textValue(containerNo), textValue(reportDate), textValue(reportTime) });
}

QFuture<std::vector<TempDataModel>> SqlHelperVoyage::getTempReportDataContainerVise(
    const Text& containerNo, const Text& reportDate, const Text& reportTime, std::optional<int64_t> voyageId)
{
    // The values follow the question marks, not the parameters: voyageId comes before reportTime.
    return readingsWhere("containerNo = ? AND reportDate = ? AND voyageId = ? AND reportTime = ?",
        { textValue(containerNo), textValue(reportDate), numberValue(voyageId), textValue(reportTime) });
}

QFuture<std::vector<TempDataModel>> SqlHelperVoyage::getTempReportDataOfSingleDay(
    const Text& reportDate, const Text& reportTime)
{
    // today() is asked for inside the job, so a job that waits past midnight looks for the new
    // day. A reading dated for this report day but last modified on another day is left out.
    return run([reportDate, reportTime](SQLite::Database& database) {
        return readRecords<TempDataModel>(database,
            "SELECT * FROM report WHERE modifiedTempReportDate = ? AND reportDate = ? AND reportTime = ? "
            "ORDER BY idReport",
            { today(), textValue(reportDate), textValue(reportTime) });
    });
}

QFuture<std::vector<TempDataModel>> SqlHelperVoyage::getTempReportDataErrorCodeVise()
{
    return readingsWhere("errorCode IS NOT NULL AND errorCode != ?", { "" });
}

QFuture<std::vector<TempDataModel>> SqlHelperVoyage::getTempReportDataInputAlertVise()
{
    // Zero is the value that marks an alert, as in getReadingMarks. Rows with NULL in this column
    // are not returned.
    return readingsWhere("haveInputAlerts = ?", { 0 });
}

// Stamps are compared as dates and times, not as texts: "01-03-2024" sorts before "28-02-2024" as text.
QFuture<std::vector<TempDataModel>> SqlHelperVoyage::getTempReportDataFilterVise(
    const Text& upperBound, const Text& lowerBound)
{
    // The upper bound is the first argument. Both bounds belong to the span, and if either is
    // missing or cannot be read the result is empty rather than unbounded.
    return run([upperBound, lowerBound](SQLite::Database& database) {
        std::vector<TempDataModel> rows;
        const auto upper = readCreationStamp(upperBound);
        const auto lower = readCreationStamp(lowerBound);
        if (!upper || !lower)
            return rows;
        // The temporary vector lives until the loop ends, so matching readings can be moved out of
        // it instead of copied.
        for (TempDataModel& reading : readRecords<TempDataModel>(
                 database, "SELECT * FROM report WHERE createdTempReportDate IS NOT NULL ORDER BY idReport")) {
            const auto stamp = readCreationStamp(reading.createdTempReportDate);
            // Stamps that cannot be read are left out, just as NULL ones are by the query.
            if (stamp && *stamp >= *lower && *stamp <= *upper)
                rows.push_back(std::move(reading));
        }
        return rows;
    });
}

QFuture<std::vector<int64_t>> SqlHelperVoyage::getReportIdsFilterVise(const Text& upperBound, const Text& lowerBound)
{
    // Applies the same test as getTempReportDataFilterVise but reads two columns per row and
    // builds no records. Change both together, or the ids and the full rows will differ.
    return run([upperBound, lowerBound](SQLite::Database& database) {
        std::vector<int64_t> ids;
        const auto upper = readCreationStamp(upperBound);
        const auto lower = readCreationStamp(lowerBound);
        if (!upper || !lower)
            return ids;
        SQLite::Statement query(database,
            "SELECT idReport, createdTempReportDate FROM report WHERE createdTempReportDate IS NOT NULL "
            "ORDER BY idReport");
        while (query.executeStep()) {
            const auto stamp = readCreationStamp(query.getColumn(1).getString());
            if (stamp && *stamp >= *lower && *stamp <= *upper)
                ids.push_back(query.getColumn(0).getInt64());
        }
        return ids;
    });
}

// Report dates and times are compared as dates and times: as texts "9:30" would come after "14:30".
// Rows whose date or time cannot be read come after those that can, by their texts; ties keep the
// order of the keys.
QFuture<std::optional<std::optional<std::string>>> SqlHelperVoyage::getLoadingTempDataContainerVise(
    const Text& containerNo)
{
    // The two levels of optional tell two cases apart: an empty outer one means the container has
    // no readings, an empty inner one means its latest reading has no loadingTemp.
    return run([containerNo](SQLite::Database& database) -> std::optional<std::optional<std::string>> {
        struct Row {
            std::optional<std::array<int, 3>> date;
            std::optional<std::array<int, 3>> time;
            std::string dateText;
            std::string timeText;
            std::optional<std::string> loadingTemp;
        };
        std::vector<Row> rows;
        SQLite::Statement query(
            database, "SELECT reportDate, reportTime, loadingTemp FROM report WHERE containerNo = ? ORDER BY idReport");
        bindValues(query, { textValue(containerNo) });
        // Reads from the row the query currently stands on, so it may be called only after
        // executeStep returned true.
        auto text = [&](int column) -> std::optional<std::string> {
            if (query.getColumn(column).isNull())
                return std::nullopt;
            return query.getColumn(column).getString();
        };
        while (query.executeStep()) {
            Row row { readReportDate(text(0)), readReportTime(text(1)), text(0).value_or(""), text(1).value_or(""),
                text(2) };
            rows.push_back(std::move(row));
        }
        if (rows.empty())
            return std::nullopt;
        // True if a belongs before b, latest first. On one date "14:30" comes before "9:30", as
        // {14, 30, 0} is greater than {9, 30, 0}. Each step decides only when the two rows differ,
        // which keeps the order consistent, as the sort requires.
        auto later = [](const Row& a, const Row& b) {
            if (a.date.has_value() != b.date.has_value())
                return a.date.has_value();
            if (a.date && *a.date != *b.date)
                return *a.date > *b.date;
            if (!a.date && a.dateText != b.dateText)
                return a.dateText > b.dateText;
            if (a.time.has_value() != b.time.has_value())
                return a.time.has_value();
            if (a.time)
                return *a.time > *b.time;
            return a.timeText > b.timeText;
        };
        // The rows arrive in key order and a stable sort keeps it for ties: of readings 3 and 8
        // with equal date and time, reading 3 gives the answer.
        std::stable_sort(rows.begin(), rows.end(), later);
        return rows.front().loadingTemp;
    });
}
