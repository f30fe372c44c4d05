#include "logic/plan/mapping.h"

#include "logic/plan/bay_position.h"

std::vector<BayListData>& Mapping::updateColor(
    std::vector<BayListData>& groups, const std::vector<MappingInfo>& cells, const std::vector<DataInfo>& rows)
{
    colorOfPort_.clear();
    for (const DataInfo& row : rows) {
        if (!BayPosition::isValid(row.baroti))
            continue;
        const std::string port = row.portOfDestination.value_or("");
        if (!colorOfPort_.contains(port))
            colorOfPort_.emplace(port, palette_[colorOfPort_.size() % palette_.size()].color);
    }
    for (const MappingInfo& info : cells) {
        auto color = colorOfPort_.find(info.destination);
        if (color == colorOfPort_.end())
            continue;
        groups[info.bayIndex].cells[info.row][info.column].color = color->second;
    }
    return groups;
}
