#pragma once

#include "models/data_info.h"

#include <optional>
#include <string>

// A manifest row as the bay plan reads it: its stowage position, its cargo weight and its port of discharge.
inline DataInfo bayPlanRow(const std::optional<std::string>& baroti, const std::optional<std::string>& weight = "1",
    const std::optional<std::string>& port = std::nullopt)
{
    DataInfo info;
    info.baroti = baroti;
    info.cargoWeightMt = weight;
    info.portOfDestination = port;
    return info;
}
