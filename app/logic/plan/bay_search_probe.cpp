/*
 * Matches the first search hit to a group by text, looking for each group's bay numbers inside a
 * two-character probe.
 */
#include "logic/plan/bay_search_probe.h"

std::string BaySearchProbe::probeOf(const std::string& searchHit)
{
    const size_t separator = searchHit.rfind("- ");
    const std::string position = separator == std::string::npos ? searchHit : searchHit.substr(separator + 2);
    return position.substr(0, 2);
}

std::optional<size_t> BaySearchProbe::groupOfFirstHit(
    const std::vector<BayListData>& groups, const std::vector<std::string>& searchHits)
{
    if (searchHits.empty())
        return std::nullopt;
    const std::string probe = probeOf(searchHits.front());
    std::optional<size_t> selected;
    for (size_t i = 0; i < groups.size(); ++i) {
        const int key = groups[i].bayKey;
        for (int bay : { key, key + 1, key + 2 }) {
            if (probe.find(std::to_string(bay)) != std::string::npos) {
                // The break leaves only the inner loop, so a later group can still replace this
                // one: for probe "13", key 0 matches through "1", then key 12 through "13".
                selected = i;
                break;
            }
        }
    }
    return selected;
}
