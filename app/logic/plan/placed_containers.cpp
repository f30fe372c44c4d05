/*
 * Gathers the numbers through the shared walk; a container without a number adds an empty text,
 * keeping one entry per visit.
 */
#include "logic/plan/placed_containers.h"

#include "models/data_info.h"

std::vector<std::string> placedNumbers(const std::vector<BayListData>& groups)
{
    std::vector<std::string> numbers;
    forEachPlacedContainer(
        groups, [&](const DataInfo& container) { numbers.push_back(container.containerNumber.value_or("")); });
    return numbers;
}
