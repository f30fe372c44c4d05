#pragma once

#include "models/input_alert_model.h"
#include "models/temp_data_model.h"

#include <string>
#include <vector>

// The columns of the report list's three tables and the marks on their cells.

enum class ReportTable {
    Recent, // the open report
    History, // every reading, grouped by container
    Filter, // the rows a filter found
};

enum class ReportColumn {
    DateTime,
    ContainerNo,
    StowagePosition,
    POL,
    POD,
    Commodity,
    SetTemp,
    LoadingTemp,
    DAT,
    RAT,
    FreshAir,
    CO2set,
    CO2actual,
    O2set,
    O2actual,
    CA,
    CT,
    Ambient,
    Sea,
    Remark,
    ErrorCode,
    UserName,
    LoadingInformation,
};

// The table's columns in order: 23 for the open report and the history, 22 (no loading information)
// for the filter table.
std::vector<ReportColumn> reportColumns(ReportTable table);
std::string reportColumnHeader(ReportTable table, ReportColumn column);

// The cell's text, an absent value as the empty text.
std::string reportCellText(const TempDataModel& row, ReportColumn column);

// Whether the cell shows its value in red: DAT and RAT by the air rules in the open report and the
// history; five cells by the input-alert rules in the filter table.
bool reportCellIsRed(
    ReportTable table, ReportColumn column, const TempDataModel& row, const std::vector<InputAlertModel>& rules);
