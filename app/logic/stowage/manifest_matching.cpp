/*
 * Compares manifest rows with the containers placed in the plan, by container number without
 * blanks and hyphens. After an import, the rows are first prepared into a lookup map and outline
 * lists, and the walk over the plan's cells then counts matches and collects temperature
 * differences. For manifests already stored there are two lighter counts that look at numbers
 * only. Nothing is kept between calls, but the walk writes into the map it is given.
 */
#include "logic/stowage/manifest_matching.h"
#include "logic/plan/placed_containers.h"
#include "logic/stowage/import_sheet_text.h"
#include "platform/core/number_text.h"

#include <cmath>

namespace {

// The smallest difference of set temperatures that is worth a look.
constexpr double noticeableDifference = 0.1;

} // namespace

bool ManifestMatching::isValidSpeechFormat(const std::optional<std::string>& text)
{
    return text && parseFiniteDecimal(*text).has_value();
}

std::optional<double> ManifestMatching::planSetTemperature(const std::optional<std::string>& temp)
{
    if (!temp)
        return std::nullopt;
    // "-18.0 / -20.0:-16.0" is cut at the first "/" and reads as -18.0. Without a "/" find gives
    // npos and the whole text is parsed.
    return parseFiniteDecimal(temp->substr(0, temp->find('/')));
}

ManifestMatching::NumberMap ManifestMatching::numberMap(std::vector<DataInfo> rows)
{
    NumberMap map;
    map.reserve(rows.size());
    for (DataInfo& row : rows) {
        // The key is made before the row is moved into the map, as the move may empty the row's
        // own number.
        std::string number = ImportSheetText::normalisedNumber(row.containerNumber.value_or(""));
        map.insert_or_assign(std::move(number), std::move(row));
    }
    return map;
}

ManifestMatching::Prepared ManifestMatching::prepare(const std::vector<ReeferManifestRow>& rows, MarkForm markOf,
    const std::vector<DataInfo>* plan, DistinctTextList outlined)
{
    Prepared prepared;
    prepared.invalidTempCount = invalidTempCount(rows);
    std::unordered_set<std::string> planNumbers;
    // A null plan and an empty plan differ: null keeps the rows of all numbers, an empty one keeps
    // none.
    if (plan) {
        for (const DataInfo& row : *plan)
            planNumbers.insert(ImportSheetText::normalisedNumber(row.containerNumber.value_or("")));
    }
    prepared.marks.reserve(rows.size());
    for (const ReeferManifestRow& row : rows) {
        const std::string number(row.get(ReeferManifestRow::containerNumber).value_or(""));
        // The mark is added before the plan is consulted, so numbers the plan does not hold are
        // outlined too; only the lookup map is narrowed.
        prepared.marks.append(markOf(number));
        std::string normalised = ImportSheetText::normalisedNumber(number);
        if (!plan || planNumbers.contains(normalised))
            prepared.numbers.insert_or_assign(std::move(normalised), row.toDataInfo());
    }
    // The existing outline goes in first, so its numbers keep their places and the new ones
    // follow.
    prepared.merged = std::move(outlined);
    prepared.merged.appendAll(prepared.marks);
    return prepared;
}

ManifestMatching::PreparedNumbers ManifestMatching::prepareNumbers(
    const std::vector<std::string>& numbers, MarkForm markOf)
{
    PreparedNumbers prepared;
    prepared.marks.reserve(numbers.size());
    for (const std::string& number : numbers) {
        prepared.marks.append(markOf(number));
        // Only a number with a "-" needs a second entry: "ABCU-123" is marked as markOf writes it
        // and kept here as "ABCU123", the form plan numbers are compared in.
        if (number.find('-') != std::string::npos)
            prepared.hyphenated.append(ImportSheetText::normalisedNumber(number));
    }
    return prepared;
}

int ManifestMatching::invalidTempCount(const std::vector<ReeferManifestRow>& rows)
{
    int count = 0;
    for (const ReeferManifestRow& row : rows) {
        const auto temp = row.get(ReeferManifestRow::temp);
        // A missing set point counts as invalid, just as text that is not a number does.
        if (!isValidSpeechFormat(temp ? std::optional(std::string(*temp)) : std::nullopt))
            ++count;
    }
    return count;
}

ManifestMatching::Result ManifestMatching::walk(const std::vector<BayListData>* groups, NumberMap& manifest)
{
    Result result;
    if (!groups || manifest.empty())
        return result;
    forEachPlacedContainer(*groups, [&](const DataInfo& container) {
        const auto found = manifest.find(ImportSheetText::normalisedNumber(container.containerNumber.value_or("")));
        if (found == manifest.end())
            return;
        // Counted before the temperatures are looked at, so a container without a readable set
        // point still counts as a match.
        ++result.matchCount;
        // A reference into the map: the changes below stay in the caller's manifest, and a second
        // placed container with the same number overwrites them.
        DataInfo& row = found->second;
        const std::optional<double> manifestTemp = row.temp ? parseFiniteDecimal(*row.temp) : std::nullopt;
        const std::optional<double> planTemp = planSetTemperature(container.temp);
        if (!manifestTemp || !planTemp)
            return;
        row.setTempBaplie = container.temp;
        // Rounding comes before the comparison because binary fractions can fall just short of the
        // limit: 0.3 - 0.2 gives 0.09999999999999998, which becomes 0.1 and is listed.
        const double difference = roundToTwoDecimals(std::fabs(*planTemp - *manifestTemp));
        if (difference >= noticeableDifference) {
            row.setPointDiff = shortestDecimalText(difference);
            // The list takes a copy, so an entry keeps the plan temperature and difference of its
            // own container when the row is matched again.
            result.differences.push_back(row);
        }
    });
    return result;
}

int ManifestMatching::matchCount(const std::vector<BayListData>* groups, const PreparedNumbers& numbers)
{
    int count = 0;
    if (!groups || numbers.marks.empty())
        return count;
    // A normalised plan number holds no "-": it equals the mark of a number without one, or is among
    // the hyphenated numbers' normalised forms.
    forEachPlacedContainer(*groups, [&](const DataInfo& container) {
        const std::string number = ImportSheetText::normalisedNumber(container.containerNumber.value_or(""));
        if (numbers.marks.contains(number) || numbers.hyphenated.contains(number))
            ++count;
    });
    return count;
}

int ManifestMatching::placedInManifest(
    const std::vector<std::string>& placedNumbers, const std::vector<std::string>& manifestNumbers)
{
    // The placed containers of each number; a manifest number takes them once, however often it is stored.
    std::unordered_map<std::string, int> placed;
    placed.reserve(placedNumbers.size());
    for (const std::string& number : placedNumbers)
        ++placed[ImportSheetText::normalisedNumber(number)];
    int count = 0;
    for (const std::string& number : manifestNumbers) {
        // Once each placed number has been taken, the rest of a long manifest cannot add to the
        // count.
        if (placed.empty())
            break;
        if (auto found = placed.find(ImportSheetText::normalisedNumber(number)); found != placed.end()) {
            count += found->second;
            // Removing the number stops a repeated manifest entry from counting again. Placed A,
            // A, B against manifest A, A gives 2: both placed containers at the first A, nothing
            // at the second.
            placed.erase(found);
        }
    }
    return count;
}
