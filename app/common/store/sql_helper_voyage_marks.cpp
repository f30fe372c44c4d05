/*
 * Reads slim extracts of excel_report and report in key order, for callers that need a few columns
 * instead of whole records. Both methods run as jobs, count the table first to reserve memory,
 * then step through one query. Their results are shared pointers to const vectors, so several
 * holders can read one list without copying or changing it.
 */
#include "common/store/sql_helper_voyage.h"

#include <SQLiteCpp/Statement.h>

namespace {

std::optional<std::string> optionalText(const SQLite::Column& column)
{
    if (column.isNull())
        return std::nullopt;
    return column.getString();
}

// A table name cannot be bound as a value, so it is joined into the SQL text; pass only fixed
// names, as the callers here do.
int64_t rowCountOf(SQLite::Database& database, const char* table)
{
    SQLite::Statement count(database, std::string("SELECT COUNT(*) FROM ") + table);
    return count.executeStep() ? count.getColumn(0).getInt64() : 0;
}

} // namespace

QFuture<std::shared_ptr<const std::vector<std::string>>> SqlHelperVoyage::getExcelFileNumbers()
{
    return run([](SQLite::Database& database) {
        std::vector<std::string> numbers;
        numbers.reserve(static_cast<std::size_t>(rowCountOf(database, "excel_report")));
        SQLite::Statement query(database, "SELECT containerNumber FROM excel_report ORDER BY id");
        // A NULL number is read as an empty string, so the list keeps one entry per row.
        while (query.executeStep())
            numbers.push_back(query.getColumn(0).getString());
        return std::shared_ptr<const std::vector<std::string>>(
            std::make_shared<std::vector<std::string>>(std::move(numbers)));
    });
}

QFuture<std::shared_ptr<const std::vector<ReadingMark>>> SqlHelperVoyage::getReadingMarks()
{
    return run([](SQLite::Database& database) {
        std::vector<ReadingMark> marks;
        marks.reserve(static_cast<std::size_t>(rowCountOf(database, "report")));
        // The three conditions are worked out by SQLite and arrive as 1 or 0. An alert is marked
        // by haveInputAlerts being 0, not 1. If that column is NULL the comparison gives NULL,
        // which getInt reads as 0, so the row carries no alert mark.
        SQLite::Statement query(database,
            "SELECT containerNo, reportDate, reportTime, errorCode IS NOT NULL AND errorCode <> '', "
            "haveInputAlerts = 0, createdTempReportDate IS NOT NULL FROM report ORDER BY idReport");
        while (query.executeStep()) {
            ReadingMark mark;
            mark.containerNo = optionalText(query.getColumn(0));
            mark.reportDate = optionalText(query.getColumn(1));
            mark.reportTime = optionalText(query.getColumn(2));
            mark.fault = query.getColumn(3).getInt() == 1;
            mark.inputAlert = query.getColumn(4).getInt() == 1;
            mark.stamped = query.getColumn(5).getInt() == 1;
            marks.push_back(std::move(mark));
        }
        return std::shared_ptr<const std::vector<ReadingMark>>(
            std::make_shared<std::vector<ReadingMark>>(std::move(marks)));
    });
}
