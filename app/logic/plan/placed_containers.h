#pragma once

#include "models/bay_list_data.h"

#include <string>
#include <vector>

// Calls `visit` with each placed container of the plan: group by group, each grid row by row from the top
// and each row from the left, passing over empty and grey cells (the second cell of a 40-foot container
// holds the same container, which is placed once).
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

// The number of each placed container, as stowed, in that order: a container placed twice is in it twice.
std::vector<std::string> placedNumbers(const std::vector<BayListData>& groups);
