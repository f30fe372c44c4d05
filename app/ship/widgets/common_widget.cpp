/*
 * Compares checkpoint lists and route lists without regard to order. Routes are matched by name
 * and by the checkpoint comparison, which sorts copies of the tags and leaves the callers' lists
 * as they were.
 */
#include "ship/widgets/common_widget.h"

#include <algorithm>

namespace ship {

namespace {
std::vector<std::optional<std::string>> sortedTags(const std::vector<CheckPointDataList>& list)
{
    std::vector<std::optional<std::string>> tags;
    tags.reserve(list.size());
    for (const CheckPointDataList& checkPoint : list)
        tags.push_back(checkPoint.tagNumber);
    // Sorting makes order irrelevant but keeps repeats: B, A, A and A, B, A both become A, A, B,
    // while A, B, B stays different. A checkpoint without a tag sorts first and equals only
    // another without one.
    std::sort(tags.begin(), tags.end());
    return tags;
}
} // namespace

bool CommonWidget::areListsEqual(const std::vector<CheckPointDataList>& a, const std::vector<CheckPointDataList>& b)
{
    if (a.size() != b.size())
        return false;
    if (&a == &b)
        return true;
    return sortedTags(a) == sortedTags(b);
}

bool CommonWidget::arePatrolListsEqual(const std::vector<RouteDataList>& a, const std::vector<RouteDataList>& b)
{
    if (a.size() != b.size())
        return false;
    if (&a == &b)
        return true;
    // Route equality (same name, same tag multiset) is an equivalence, so pairing greedily finds a
    // one-to-one pairing whenever one exists.
    std::vector<bool> used(b.size(), false);
    for (const RouteDataList& route : a) {
        bool paired = false;
        for (size_t i = 0; i < b.size() && !paired; ++i) {
            if (!used[i] && b[i].routeName == route.routeName
                && areListsEqual(b[i].checkPointDataList, route.checkPointDataList)) {
                used[i] = true;
                paired = true;
            }
        }
        if (!paired)
            return false;
    }
    // Both lists have the same size and each route took a different partner, so none of b is left
    // over.
    return true;
}

} // namespace ship
