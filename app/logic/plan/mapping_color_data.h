#pragma once

#include "models/mapping_display_data.h"

#include <string>
#include <unordered_map>
#include <vector>

struct DataInfo;

// Builds the port summary: per port of discharge the count and weight of its 20-foot (odd bay) and
// 40-foot (even bay) containers, over every row with a valid position, drawn or not.
class MappingColorData {
public:
    // Rows in order of the ports' first appearance, each with the colour the cells of that port carry.
    std::vector<MappingDisplayData> mappingColorFunction(const std::vector<DataInfo>& rows);

private:
    std::vector<MappingDisplayData> summaryRows_;
    std::unordered_map<std::string, size_t> rowOfPort_;
};
