#pragma once

#include "models/temp_data_model.h"

#include <string>
#include <vector>

// The history of one container's readings.

// Newest report date first (dates compared as text, so an undated row comes last); on one date the
// later report time first, times read as hour and minute ("9:5" before "10:0" is earlier).
void sortHistory(std::vector<TempDataModel>& rows);

// The history table's columns: header and the stored text shown under it.
struct HistoryColumn {
    const char* header;
    std::optional<std::string> TempDataModel::*value;
};
const std::vector<HistoryColumn>& historyColumns();
