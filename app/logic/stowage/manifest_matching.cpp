#include "logic/stowage/manifest_matching.h"
#include "logic/stowage/import_sheet_text.h"
#include "platform/core/number_text.h"

#include <cmath>

namespace {

// The smallest difference of set temperatures that is worth a look.
constexpr double noticeableDifference = 0.1;

} // namespace

namespace {

std::optional<double> finiteNumber(const std::string& text)
{
    const std::optional<double> value = parseDecimal(text);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

} // namespace

bool ManifestMatching::isValidSpeechFormat(const std::optional<std::string>& text)
{
    return text && finiteNumber(*text).has_value();
}

std::optional<double> ManifestMatching::planSetTemperature(const std::optional<std::string>& temp)
{
    if (!temp)
        return std::nullopt;
    return finiteNumber(temp->substr(0, temp->find('/')));
}

ManifestMatching::NumberMap ManifestMatching::numberMap(const std::vector<DataInfo>& rows)
{
    NumberMap map;
    for (const DataInfo& row : rows)
        map.insert_or_assign(ImportSheetText::normalisedNumber(row.containerNumber.value_or("")), row);
    return map;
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
    for (const BayListData& group : *groups) {
        for (const auto& line : group.cells) {
            for (const BayDisplayData& cell : line) {
                if (!cell.container || cell.color == BayColors::grey)
                    continue;
                const auto found
                    = manifest.find(ImportSheetText::normalisedNumber(cell.container->containerNumber.value_or("")));
                if (found == manifest.end())
                    continue;
                ++result.matchCount;
                DataInfo& row = found->second;
                const std::optional<double> manifestTemp = row.temp ? finiteNumber(*row.temp) : std::nullopt;
                const std::optional<double> planTemp = planSetTemperature(cell.container->temp);
                if (!manifestTemp || !planTemp)
                    continue;
                row.setTempBaplie = cell.container->temp;
                const double difference = roundToTwoDecimals(std::fabs(*planTemp - *manifestTemp));
                if (difference >= noticeableDifference) {
                    row.setPointDiff = shortestDecimalText(difference);
                    result.differences.push_back(row);
                }
            }
        }
    }
    return result;
}
