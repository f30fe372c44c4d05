#include "logic/plan/mapping_color_data.h"

#include "logic/plan/bay_position.h"

std::vector<MappingDisplayData> MappingColorData::mappingColorFunction(const std::vector<DataInfo>& rows)
{
    colorOfPort_.clear();
    summaryRows_.clear();
    rowOfPort_.clear();
    for (const DataInfo& row : rows) {
        const auto position = BayPosition::parse(row.baroti);
        if (!position)
            continue;
        const std::string port = row.portOfDestination.value_or("");
        auto found = rowOfPort_.find(port);
        if (found == rowOfPort_.end()) {
            const uint32_t color = palette_[colorOfPort_.size() % palette_.size()].color;
            colorOfPort_.emplace(port, color);
            found = rowOfPort_.emplace(port, summaryRows_.size()).first;
            summaryRows_.push_back(MappingDisplayData { color, port });
        }
        MappingDisplayData& summary = summaryRows_[found->second];
        const double weight = readCargoWeight(row.cargoWeightMt);
        if (position->bay % 2 == 1) {
            ++summary.count20;
            summary.weight20 += weight;
        } else {
            ++summary.count40;
            summary.weight40 += weight;
        }
    }
    return summaryRows_;
}
