/*
 * Groups readings by container, newest first, and derives the history, the newest reading of each
 * container and the latest report moments from those groups. Date and time texts become numeric
 * keys first, and the groups hold row indexes, so rows are copied only into the result. The
 * template's body is in this source file, so the instantiations at the end provide it for the row
 * types used elsewhere.
 */
#include "logic/reading_groups.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace {

// Reads whole numbers of at most `maxDigits` digits separated by `separator`, and nothing else.
template <size_t count>
bool readFields(std::string_view text, char separator, const int (&maxDigits)[count], int (&out)[count])
{
    const char* at = text.data();
    const char* end = at + text.size();
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) {
            if (at == end || *at != separator)
                return false;
            ++at;
        }
        const char* start = at;
        // The limit ends the scan, not the check: in "2024-011-05" the month stops at "01" and the
        // next "1" then fails as a separator.
        while (at != end && *at >= '0' && *at <= '9' && at - start < maxDigits[i])
            ++at;
        if (at == start || std::from_chars(start, at, out[i]).ec != std::errc())
            return false;
    }
    return at == end;
}

// A sort key: a readable "yyyy-MM-dd" date as yyyyMMdd, a readable "H:m" time as minutes; -1 otherwise,
// which sorts as the oldest.
struct ReportMoment {
    int date = -1;
    int time = -1;

    // Members compare in declaration order, so the date decides before the time; reordering them
    // would change every sort below.
    auto operator<=>(const ReportMoment&) const = default;
};

int readDate(const std::optional<std::string>& text)
{
    int fields[3] {};
    if (!text || !readFields<3>(*text, '-', { 4, 2, 2 }, fields))
        return -1;
    const std::chrono::year_month_day date { std::chrono::year(fields[0]), std::chrono::month(unsigned(fields[1])),
        std::chrono::day(unsigned(fields[2])) };
    // The digits may still name a day that does not exist, such as 2023-02-29.
    if (!date.ok())
        return -1;
    // "2024-03-05" and "2024-3-5" both give 20240305, and a later date gives a larger number.
    return fields[0] * 10000 + fields[1] * 100 + fields[2];
}

int readTime(const std::optional<std::string>& text)
{
    int fields[2] {};
    if (!text || !readFields<2>(*text, ':', { 2, 2 }, fields) || fields[0] > 23 || fields[1] > 59)
        return -1;
    return fields[0] * 60 + fields[1];
}

template <class Row> ReportMoment momentOf(const Row& row)
{
    const int date = readDate(row.reportDate);
    // An unreadable date makes the time meaningless for the order.
    return { date, date < 0 ? -1 : readTime(row.reportTime) };
}

} // namespace

template <class Row> BasicReadingGroups<Row> groupReadings(const std::vector<Row>& rows)
{
    struct Entry {
        ReportMoment moment;
        size_t row;
    };
    std::vector<std::vector<Entry>> groups;
    // The keys are views of the texts inside `rows`, which stay in place for the whole call.
    std::unordered_map<std::string_view, size_t> groupOfContainer;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& container = rows[i].containerNo;
        // A reading without a container number appears in none of the results.
        if (!container)
            continue;
        // The current group count is the index a new container's group will get; a known container
        // keeps its own.
        auto [at, added] = groupOfContainer.try_emplace(*container, groups.size());
        if (added)
            groups.emplace_back();
        groups[at->second].push_back({ momentOf(rows[i]), i });
    }

    BasicReadingGroups<Row> result;
    result.history.reserve(rows.size());
    result.distinctContainers.reserve(groups.size());
    for (auto& group : groups) {
        // Being stable, the sort leaves readings of the same moment in row order, so the earliest
        // such row comes first.
        std::stable_sort(
            group.begin(), group.end(), [](const Entry& a, const Entry& b) { return a.moment > b.moment; });
        for (const Entry& entry : group)
            result.history.push_back(rows[entry.row]);
        // A group is created only together with its first entry, so `front` exists, and after the
        // sort it is the newest reading.
        result.distinctContainers.push_back(rows[group.front().row]);
    }

    // Distinct date-time pairs of the history, in the order first met.
    struct Pair {
        ReportMoment moment;
        const Row* row;
    };
    std::vector<Pair> pairs;
    // Compares the texts, not the moments: "9:05" and "09:05" remain two pairs, and so do two
    // different unreadable dates.
    auto pairOrder = [](const Row* a, const Row* b) {
        return std::tie(a->reportDate, a->reportTime) < std::tie(b->reportDate, b->reportTime);
    };
    std::set<const Row*, decltype(pairOrder)> seen(pairOrder);
    for (auto& group : groups) {
        for (const Entry& entry : group) {
            const Row& row = rows[entry.row];
            if (seen.insert(&row).second)
                pairs.push_back({ entry.moment, &row });
        }
    }
    // Newest first, so that the cut below drops the oldest pairs, unreadable dates before all
    // others; the second sort then puts the kept ones in ascending order.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.moment > b.moment; });
    if (pairs.size() > latestReportDateTimeCount)
        pairs.resize(latestReportDateTimeCount);
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.moment < b.moment; });
    for (const Pair& pair : pairs)
        result.latestReportDateTimes.push_back(
            { {}, {}, pair.row->reportDate.value_or(""), pair.row->reportTime.value_or("") });
    return result;
}

template ReadingGroups groupReadings(const std::vector<TempDataModel>& rows);
template ReportKeyGroups groupReadings(const std::vector<ReportKey>& rows);
