#include "logic/stowage/manifest_matching.h"
#include "logic/stowage/import_sheet_text.h"
#include "platform/core/number_text.h"

#include <cmath>

namespace {

// The smallest difference of set temperatures that is worth a look.
constexpr double noticeableDifference = 0.1;

// Calls `visit` with each placed container in walk order: group by group, each grid row by row from the
// top and each row from the left, passing over empty and grey (second 40-foot) cells.
template <class Visit> void forEachPlacedContainer(const std::vector<BayListData>& groups, Visit visit)
{
    for (const BayListData& group : groups) {
        for (const auto& line : group.cells) {
            for (const BayDisplayData& cell : line) {
                if (cell.container && cell.color != BayColors::grey)
                    visit(*cell.container);
            }
        }
    }
}

} // namespace

bool ManifestMatching::isValidSpeechFormat(const std::optional<std::string>& text)
{
    return text && parseFiniteDecimal(*text).has_value();
}

std::optional<double> ManifestMatching::planSetTemperature(const std::optional<std::string>& temp)
{
    if (!temp)
        return std::nullopt;
    return parseFiniteDecimal(temp->substr(0, temp->find('/')));
}

ManifestMatching::NumberMap ManifestMatching::numberMap(std::vector<DataInfo> rows)
{
    NumberMap map;
    map.reserve(rows.size());
    for (DataInfo& row : rows) {
        std::string number = ImportSheetText::normalisedNumber(row.containerNumber.value_or(""));
        map.insert_or_assign(std::move(number), std::move(row));
    }
    return map;
}

ManifestMatching::Prepared ManifestMatching::prepare(std::vector<DataInfo> rows, MarkForm markOf)
{
    Prepared prepared;
    prepared.invalidTempCount = invalidTempCount(rows);
    for (const DataInfo& row : rows)
        prepared.marks.append(markOf(row.containerNumber.value_or("")));
    prepared.numbers = numberMap(std::move(rows));
    return prepared;
}

ManifestMatching::PreparedNumbers ManifestMatching::prepareNumbers(
    const std::vector<std::string>& numbers, MarkForm markOf)
{
    PreparedNumbers prepared;
    prepared.numbers.reserve(numbers.size());
    for (const std::string& number : numbers) {
        prepared.marks.append(markOf(number));
        prepared.numbers.insert(ImportSheetText::normalisedNumber(number));
    }
    return prepared;
}

int ManifestMatching::invalidTempCount(const std::vector<DataInfo>& rows)
{
    int count = 0;
    for (const DataInfo& row : rows) {
        if (!isValidSpeechFormat(row.temp))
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
        ++result.matchCount;
        DataInfo& row = found->second;
        const std::optional<double> manifestTemp = row.temp ? parseFiniteDecimal(*row.temp) : std::nullopt;
        const std::optional<double> planTemp = planSetTemperature(container.temp);
        if (!manifestTemp || !planTemp)
            return;
        row.setTempBaplie = container.temp;
        const double difference = roundToTwoDecimals(std::fabs(*planTemp - *manifestTemp));
        if (difference >= noticeableDifference) {
            row.setPointDiff = shortestDecimalText(difference);
            result.differences.push_back(row);
        }
    });
    return result;
}

int ManifestMatching::matchCount(const std::vector<BayListData>* groups, const std::unordered_set<std::string>& numbers)
{
    int count = 0;
    if (!groups || numbers.empty())
        return count;
    forEachPlacedContainer(*groups, [&](const DataInfo& container) {
        if (numbers.contains(ImportSheetText::normalisedNumber(container.containerNumber.value_or(""))))
            ++count;
    });
    return count;
}
