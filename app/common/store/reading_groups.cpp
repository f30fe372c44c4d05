#include "common/store/reading_groups.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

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

    auto operator<=>(const ReportMoment&) const = default;
};

int readDate(const std::optional<std::string>& text)
{
    int fields[3] {};
    if (!text || !readFields<3>(*text, '-', { 4, 2, 2 }, fields))
        return -1;
    const std::chrono::year_month_day date { std::chrono::year(fields[0]), std::chrono::month(unsigned(fields[1])),
        std::chrono::day(unsigned(fields[2])) };
    if (!date.ok())
        return -1;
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

// A (date, time) pair as text; an absent text differs from an empty one.
struct PairKey {
    const std::optional<std::string>* date;
    const std::optional<std::string>* time;

    bool operator==(const PairKey& other) const { return *date == *other.date && *time == *other.time; }
};

struct PairKeyHash {
    size_t operator()(const PairKey& key) const
    {
        const auto part = [](const std::optional<std::string>& text) {
            return text ? std::hash<std::string_view>()(*text) : size_t(0x9e3779b9);
        };
        return part(*key.date) * 31 + part(*key.time);
    }
};

// `Rows` is a vector of rows or a vector being given up: the history takes its rows over then.
// `summaries`: the distinct containers and the latest report date-times too, not only the history.
template <class Row, class Rows> BasicReadingGroups<Row> group(Rows&& rows, bool summaries = true)
{
    // Each row's group in the order the containers first appear, then every group's rows in one flat
    // list: 50,000 readings, so no list per container.
    constexpr size_t noGroup = SIZE_MAX;
    std::vector<size_t> groupOfRow(rows.size(), noGroup);
    std::vector<size_t> groupSize;
    {
        std::unordered_map<std::string_view, size_t> groupOfContainer;
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& container = rows[i].containerNo;
            if (!container)
                continue;
            auto [at, added] = groupOfContainer.try_emplace(*container, groupSize.size());
            if (added)
                groupSize.push_back(0);
            groupOfRow[i] = at->second;
            ++groupSize[at->second];
        }
    }
    std::vector<size_t> groupStart(groupSize.size() + 1, 0);
    for (size_t g = 0; g < groupSize.size(); ++g)
        groupStart[g + 1] = groupStart[g] + groupSize[g];
    struct Entry {
        ReportMoment moment;
        size_t row;
    };
    std::vector<Entry> entries(groupStart.back());
    {
        std::vector<size_t> next(groupStart.begin(), groupStart.end() - 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (groupOfRow[i] != noGroup)
                entries[next[groupOfRow[i]]++] = { momentOf(rows[i]), i };
        }
    }
    const auto later = [](const Entry& a, const Entry& b) { return a.moment > b.moment; };
    for (size_t g = 0; g < groupSize.size(); ++g)
        std::stable_sort(entries.begin() + std::ptrdiff_t(groupStart[g]),
            entries.begin() + std::ptrdiff_t(groupStart[g + 1]), later);

    // Distinct date-time pairs of the history, in the order first met.
    struct Pair {
        ReportMoment moment;
        size_t row;
    };
    std::vector<Pair> pairs;
    if (summaries) {
        std::unordered_set<PairKey, PairKeyHash> seen;
        for (const Entry& entry : entries) {
            const Row& row = rows[entry.row];
            if (seen.insert({ &row.reportDate, &row.reportTime }).second)
                pairs.push_back({ entry.moment, entry.row });
        }
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.moment > b.moment; });
    if (pairs.size() > latestReportDateTimeCount)
        pairs.resize(latestReportDateTimeCount);
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.moment < b.moment; });

    BasicReadingGroups<Row> result;
    for (const Pair& pair : pairs)
        result.latestReportDateTimes.push_back(
            { {}, {}, rows[pair.row].reportDate.value_or(""), rows[pair.row].reportTime.value_or("") });
    if constexpr (std::is_rvalue_reference_v<Rows&&>) {
        // The given rows are put into group order where they stand: a second list of 50,000 rows
        // would be fresh memory, and every page of it a fault. Rows without a group go last and are cut.
        std::vector<size_t> source;
        source.reserve(rows.size());
        for (const Entry& entry : entries)
            source.push_back(entry.row);
        for (size_t i = 0; i < rows.size(); ++i)
            if (groupOfRow[i] == noGroup)
                source.push_back(i);
        std::vector<bool> placed(rows.size(), false);
        for (size_t start = 0; start < rows.size(); ++start) {
            if (placed[start] || source[start] == start) {
                placed[start] = true;
                continue;
            }
            Row first = std::move(rows[start]);
            size_t to = start;
            while (true) {
                placed[to] = true;
                const size_t from = source[to];
                if (from == start) {
                    rows[to] = std::move(first);
                    break;
                }
                rows[to] = std::move(rows[from]);
                to = from;
            }
        }
        rows.resize(entries.size());
        result.history = std::move(rows);
    } else {
        result.history.reserve(entries.size());
        for (const Entry& entry : entries)
            result.history.push_back(rows[entry.row]);
    }
    if (summaries) {
        result.distinctContainers.reserve(groupSize.size());
        for (size_t g = 0; g < groupSize.size(); ++g)
            result.distinctContainers.push_back(result.history[groupStart[g]]);
    }
    return result;
}

} // namespace

template <class Row> BasicReadingGroups<Row> groupReadings(const std::vector<Row>& rows)
{
    return group<Row>(rows);
}

template <class Row> BasicReadingGroups<Row> groupReadings(std::vector<Row>&& rows)
{
    return group<Row>(std::move(rows));
}

std::vector<ReadingTableRow> groupedHistory(std::vector<ReadingTableRow>&& rows)
{
    return std::move(group<ReadingTableRow>(std::move(rows), false).history);
}

template ReadingGroups groupReadings(const std::vector<TempDataModel>& rows);
template ReportKeyGroups groupReadings(const std::vector<ReportKey>& rows);
template ReadingGroups groupReadings(std::vector<TempDataModel>&& rows);
template ReportKeyGroups groupReadings(std::vector<ReportKey>&& rows);
