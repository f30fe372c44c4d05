#pragma once

#include "models/data_info.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include <optional>
#include <string>

// The unit a repair form reports on and what is known of it: its reading row, else its manifest row,
// the voyage and its stowage position. A new report is prefilled from these.
struct RepairFormUnit {
    std::optional<TempDataModel> reading;
    std::optional<DataInfo> manifest;
    VoyageModel voyage;
    std::string containerNumber;
    std::optional<std::string> stowagePosition;
};
