/*
 * Compares the grouping of readings by container with a simple reference that queries one
 * container at a time, and with small cases worked out by hand. Both sides yield the history in
 * container groups, one newest row per container and the latest date-times. Results are compared
 * through row ids and joined date-time texts, so a failure shows which row or slot moved. The
 * reference reads the same store as the grouping under test, so it must run after the rows are
 * added and before the table is cleared for the next seed.
 */
#include "common/store/reading_groups.h"

#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"
#include "support/store_fixture.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <random>

namespace {

// The slow way: one query per container, as the screens once assembled their history.
ReadingGroups groupContainerByContainer()
{
    // Later first; a date or time that does not read sorts as the oldest.
    auto dateOf = [](const TempDataModel& row) {
        // Absent and unreadable dates both become -1, below the day number of the real dates used
        // here. 2024-13-01 has no such month and 05-03-2024 does not fit the format, so both end
        // up there.
        const QDate date
            = row.reportDate ? QDate::fromString(QString::fromStdString(*row.reportDate), "yyyy-MM-dd") : QDate();
        return date.isValid() ? date.toJulianDay() : -1;
    };
    auto timeOf = [](const TempDataModel& row) {
        // Times are compared as numbers because they carry no leading zeros: as text, 9:5 would
        // sort after 10:0. Midnight gives 0 and so still ranks above an unreadable time at -1.
        const QTime time = row.reportTime ? QTime::fromString(QString::fromStdString(*row.reportTime), "H:m") : QTime();
        return time.isValid() ? time.msecsSinceStartOfDay() : -1;
    };
    auto later = [&](const TempDataModel& a, const TempDataModel& b) {
        if (dateOf(a) != dateOf(b))
            return dateOf(a) > dateOf(b);
        // Two undated rows count as equal whatever their times are, so the stable sort leaves them
        // in the order the query gave.
        return dateOf(a) >= 0 && timeOf(a) > timeOf(b);
    };

    ReadingGroups groups;
    std::vector<int64_t> taken;
    for (const TempDataModel& row : SqlHelperVoyage::getAllTempData().result()) {
        // A container is gathered whole when its first row comes up, and its other rows are then
        // skipped by id. This sets the order of the groups: the container whose first row is
        // oldest in the table leads.
        if (std::find(taken.begin(), taken.end(), *row.idReport) != taken.end())
            continue;
        auto containerRows = SqlHelperVoyage::getReportDataFromContainerVise(row.containerNo).result();
        std::stable_sort(containerRows.begin(), containerRows.end(), later);
        for (const TempDataModel& grouped : containerRows) {
            taken.push_back(*grouped.idReport);
            groups.history.push_back(grouped);
        }
    }
    std::vector<TempDataModel> pairs;
    for (const TempDataModel& row : groups.history) {
        // The history already runs newest first within a container, so the first row met is that
        // container's newest report.
        if (std::none_of(groups.distinctContainers.begin(), groups.distinctContainers.end(),
                [&](const TempDataModel& kept) { return kept.containerNo == row.containerNo; }))
            groups.distinctContainers.push_back(row);
        // Dates and times are compared here as stored texts: two absent values are equal, but an
        // absent one differs from an empty one.
        if (std::none_of(pairs.begin(), pairs.end(), [&](const TempDataModel& kept) {
                return kept.reportDate == row.reportDate && kept.reportTime == row.reportTime;
            }))
            pairs.push_back(row);
    }
    // Sorting newest first lets the cut below keep the ten latest pairs. The second sort swaps the
    // arguments to put them oldest first; as it is stable too, ties keep their order, where a
    // plain reversal would flip them.
    std::stable_sort(pairs.begin(), pairs.end(), later);
    // The minimum matters for short lists: resizing to ten outright would append blank rows.
    pairs.resize(std::min<size_t>(pairs.size(), 10));
    std::stable_sort(pairs.begin(), pairs.end(), [&](const auto& a, const auto& b) { return later(b, a); });
    for (const TempDataModel& row : pairs)
        groups.latestReportDateTimes.push_back({ "", "", row.reportDate.value_or(""), row.reportTime.value_or("") });
    return groups;
}

// Serves full readings and key-only rows alike. A missing id becomes -1 rather than being left
// out, so positions in the list still match the rows.
template <class Row> std::vector<int64_t> idsOf(const std::vector<Row>& rows)
{
    std::vector<int64_t> ids;
    for (const Row& row : rows)
        ids.push_back(row.idReport.value_or(-1));
    return ids;
}

// Also checks that the grouping leaves the morning and afternoon readings empty and fills in the
// date and time alone.
std::vector<std::string> dateTimesOf(const std::vector<TempData>& latest)
{
    std::vector<std::string> texts;
    for (const TempData& slot : latest) {
        EXPECT_TRUE(slot.morningReading.empty() && slot.afternoonReading.empty());
        texts.push_back(slot.reportDate + " " + slot.reportTime);
    }
    return texts;
}

class ReadingGroupsTest : public StoreFixture {
protected:
    // Waits for each insert, so ids rise in the order of the calls. The id lists expected below
    // depend on that.
    static void add(
        std::optional<std::string> container, std::optional<std::string> date, std::optional<std::string> time)
    {
        TempDataModel row;
        row.containerNo = std::move(container);
        row.reportDate = std::move(date);
        row.reportTime = std::move(time);
        SqlHelperVoyage::createTempReport(row).waitForFinished();
    }
    static ReadingGroups grouped() { return groupReadings(SqlHelperVoyage::getAllTempData().result()); }
};

TEST_F(ReadingGroupsTest, GeneratedStoresGroupAsTheContainerByContainerQueriesDo)
{
    // Few containers and dates so that groups interleave; blanks, undated rows, rows without a container,
    // several reports a day (9:5 before 10:0 is earlier) and unreadable texts all occur.
    const std::vector<std::optional<std::string>> containers { "ABCU1234567", "MSKU7654321", "TEMU0000001",
        "TEMU0000002", "TEMU 000000-2", "", std::nullopt };
    const std::vector<std::optional<std::string>> dates { "2024-03-01", "2024-03-02", "2024-02-29", "2023-12-31",
        "2024-03-10", "2024-01-05", "2024-03-03", "2024-03-04", "2024-03-05", "2024-03-06", "2024-03-07", std::nullopt,
        "", "05-03-2024", "2024-13-01" };
    const std::vector<std::optional<std::string>> times { "9:5", "10:0", "14:30", "0:0", "23:59", "9:30", std::nullopt,
        "", "noon" };
    for (unsigned seed : { 1u, 2u, 3u, 4u, 5u }) {
        SCOPED_TRACE(seed);
        SqlHelperVoyage::deleteReport().waitForFinished();
        std::mt19937 random(seed);
        auto pick = [&](const auto& list) { return list[random() % list.size()]; };
        // Gives 40 to 119 rows. With seven container values to draw from, containers are bound to
        // repeat, so the order within groups is put to the test.
        const int count = 40 + int(random() % 80);
        // The compiler may evaluate the three picks in any order, so one seed can give different
        // stores on different compilers. The test does not mind, since the expected groups are
        // computed from whatever was stored.
        for (int i = 0; i < count; ++i)
            add(pick(containers), pick(dates), pick(times));

        const ReadingGroups expected = groupContainerByContainer();
        const ReadingGroups groups = grouped();
        EXPECT_EQ(idsOf(groups.history), idsOf(expected.history));
        EXPECT_EQ(idsOf(groups.distinctContainers), idsOf(expected.distinctContainers));
        EXPECT_EQ(dateTimesOf(groups.latestReportDateTimes), dateTimesOf(expected.latestReportDateTimes));
        // A list that is given up is grouped where it stands; one that is kept is copied: alike.
        const std::vector<TempDataModel> kept = SqlHelperVoyage::getAllTempData().result();
        EXPECT_EQ(idsOf(groupReadings(kept).history), idsOf(expected.history));
        // The history alone, of the rows as the readings import's table takes them, alike.
        EXPECT_EQ(idsOf(groupedHistory(SqlHelperVoyage::run(voyage_store::readReadingTableRows).result())),
            idsOf(expected.history));
        // The report list groups the four key columns alone, on the store worker, alike.
        const ReportKeyGroups keys = *SqlHelperVoyage::getReportKeyGroups().result();
        EXPECT_EQ(idsOf(keys.history), idsOf(expected.history));
        EXPECT_EQ(idsOf(keys.distinctContainers), idsOf(expected.distinctContainers));
        EXPECT_EQ(dateTimesOf(keys.latestReportDateTimes), dateTimesOf(expected.latestReportDateTimes));
        for (size_t i = 0; i < keys.history.size(); ++i) {
            const TempDataModel& row = expected.history[i];
            EXPECT_TRUE(keys.history[i].containerNo == row.containerNo && keys.history[i].reportDate == row.reportDate
                && keys.history[i].reportTime == row.reportTime)
                << "the keys move along with their ids, row " << i;
        }
    }
}

TEST_F(ReadingGroupsTest, GroupsFollowTheContainersFirstRowsAndPutTheNewestReportFirst)
{
    add("A", "2024-03-01", "9:0"); // 1
    add("B", "2024-03-01", "9:0"); // 2
    add(std::nullopt, "2024-03-02", "9:0"); // 3: no container, in no group
    add("C", "2024-02-20", "9:0"); // 4
    add("B", "2024-03-02", "9:5"); // 5
    add("A", "2024-03-02", "9:5"); // 6
    add("A", "2024-03-02", "10:0"); // 7: same day, later time first
    const ReadingGroups groups = grouped();
    // Rows 1, 2 and 4 introduce A, B and C, which fixes the group order. Within A, row 7 at 10:0
    // precedes row 6 at 9:5 of the same day, and row 1 is a day older.
    EXPECT_EQ(idsOf(groups.history), (std::vector<int64_t> { 7, 6, 1, 5, 2, 4 }));
    EXPECT_EQ(idsOf(groups.distinctContainers), (std::vector<int64_t> { 7, 5, 4 }));
    // Rows 1 and 2 share one slot, as do 5 and 6. Row 3 belongs to no group, so its 2024-03-02 9:0
    // must not appear.
    EXPECT_EQ(dateTimesOf(groups.latestReportDateTimes),
        (std::vector<std::string> { "2024-02-20 9:0", "2024-03-01 9:0", "2024-03-02 9:5", "2024-03-02 10:0" }));
}

TEST_F(ReadingGroupsTest, LatestDateTimesKeepTheTenNewestOldestFirst)
{
    // Twelve date-times on eleven days, two on the newest day: the oldest two days drop out.
    for (int day = 1; day <= 11; ++day)
        add("A", QDate(2024, 5, day).toString("yyyy-MM-dd").toStdString(), "8:0");
    add("B", "2024-05-11", "20:15");
    const auto latest = dateTimesOf(grouped().latestReportDateTimes);
    ASSERT_EQ(latest.size(), 10u);
    // Days 3 to 11 at 8:0 fill indexes 0 to 8, and the 20:15 report of the other container takes
    // index 9: slots are ordered across containers.
    EXPECT_EQ(latest.front(), "2024-05-03 8:0");
    EXPECT_EQ(latest[8], "2024-05-11 8:0");
    EXPECT_EQ(latest[9], "2024-05-11 20:15");
}

} // namespace
