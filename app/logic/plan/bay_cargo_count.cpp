/*
 * Walks the grids once and files each cell's container under one of two number lists, or neither.
 * A set beside each list remembers the numbers already taken, so repeats are dropped while the
 * list keeps its order.
 */
#include "logic/plan/bay_cargo_count.h"

#include "models/data_info.h"

#include <unordered_set>

BayCargoCount BayCargoCount::count(const std::vector<BayListData>& groups)
{
    BayCargoCount result;
    std::unordered_set<std::string> reefers;
    std::unordered_set<std::string> imdg;
    for (const BayListData& group : groups) {
        for (const auto& cellRow : group.cells) {
            for (const BayDisplayData& cell : cellRow) {
                if (!cell.container)
                    continue;
                const DataInfo& container = *cell.container;
                const bool setTemperature = container.isTemp == "0" || container.isTemp == "2";
                const bool dangerous = container.imo && !container.imo->empty();
                // Containers without a number share the empty text, so together they add at most
                // one entry to a list.
                const std::string number = container.containerNumber.value_or("");
                if (setTemperature && !dangerous) {
                    if (reefers.insert(number).second)
                        result.reeferNumberList.push_back(number);
                } else if (!setTemperature && dangerous) {
                    if (imdg.insert(number).second)
                        result.imdgNumberList.push_back(number);
                }
            }
        }
    }
    return result;
}
