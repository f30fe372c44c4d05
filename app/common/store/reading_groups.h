#pragma once

#include "common/store/reading_table_row.h"
#include "models/temp_data.h"
#include "models/temp_data_model.h"

#include <cstddef>
#include <vector>

// The readings grouped by container, as the report list and the readings exchange show them.
template <class Row> struct BasicReadingGroups {
    // One group per container, in the order the containers first appear; each group newest report first.
    std::vector<Row> history;
    // The first (newest) row of each group, in group order.
    std::vector<Row> distinctContainers;
    // The newest ten distinct report date-times, oldest first (both readings empty).
    std::vector<TempData> latestReportDateTimes;
};

// The four columns the grouping reads: what the report list reads of 50,000 readings before it pages
// the full rows in by id.
struct ReportKey {
    std::optional<int64_t> idReport;
    std::optional<std::string> containerNo;
    std::optional<std::string> reportDate;
    std::optional<std::string> reportTime;
};

using ReadingGroups = BasicReadingGroups<TempDataModel>;
using ReportKeyGroups = BasicReadingGroups<ReportKey>;

inline constexpr std::size_t latestReportDateTimeCount = 10;

// `rows` in the store's row order; full readings or their keys. Only `containerNo`, `reportDate` and
// `reportTime` are read. Rows without a container number belong to no group and are left out. Report
// dates are "yyyy-MM-dd"; within a date the later time (hour and minute) comes first; a row whose date
// or time does not read comes after those that do, keeping its order.
template <class Row> BasicReadingGroups<Row> groupReadings(const std::vector<Row>& rows);
// The same, taking the rows over instead of copying them.
template <class Row> BasicReadingGroups<Row> groupReadings(std::vector<Row>&& rows);

// The history of groupReadings alone, the rows taken over: no copies of the containers' newest rows.
std::vector<ReadingTableRow> groupedHistory(std::vector<ReadingTableRow>&& rows);

extern template ReadingGroups groupReadings(const std::vector<TempDataModel>& rows);
extern template ReportKeyGroups groupReadings(const std::vector<ReportKey>& rows);
extern template ReadingGroups groupReadings(std::vector<TempDataModel>&& rows);
extern template ReportKeyGroups groupReadings(std::vector<ReportKey>&& rows);
