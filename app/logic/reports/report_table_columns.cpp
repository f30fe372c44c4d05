/*
 * Answers, for a table and a column, which header, text and colour a cell gets. One static list
 * describes the columns: reportColumns walks it in order, while the header and text functions look
 * up single entries through infoOf. Red marks take one of two paths in reportCellIsRed, the filter
 * table's rule list or the fixed air checks. The lists are built on first use and stay unchanged.
 */
#include "logic/reports/report_table_columns.h"

#include "logic/reports/report_alert_rules.h"
#include "platform/core/trimmed_text.h"

namespace {

using Text = std::optional<std::string>;
using C = ReportColumn;

struct ColumnInfo {
    ReportColumn column;
    const char* header;
    Text TempDataModel::*value; // nullptr for the joined columns
};

// The entries must stand in the order of ReportColumn, one for each enumerator, because infoOf
// uses the enumerator's number as the index. DAT is enumerator 8 and entry 8.
const std::vector<ColumnInfo>& allColumns()
{
    using T = TempDataModel;
    static const std::vector<ColumnInfo> columns { { C::DateTime, "Report Date & Time", nullptr },
        { C::ContainerNo, "ContainerNo", &T::containerNo },
        { C::StowagePosition, "stowagePosition", &T::stowagePosition }, { C::POL, "POL", &T::POL },
        { C::POD, "POD", &T::POD }, { C::Commodity, "commodity", &T::commodity },
        { C::SetTemp, "Set Temp", &T::setTemp }, { C::LoadingTemp, "Loading Temp", &T::loadingTemp },
        { C::DAT, "DAT", &T::DAT }, { C::RAT, "RAT", &T::RAT }, { C::FreshAir, "Fresh Air", &T::freshAir },
        { C::CO2set, "CO2(set)", &T::CO2set }, { C::CO2actual, "CO2(actual)", &T::CO2actual },
        { C::O2set, "O2(set)", &T::O2set }, { C::O2actual, "O2(actual)", &T::O2actual }, { C::CA, "CA", &T::CA },
        { C::CT, "CT", &T::CT }, { C::Ambient, "Ambient", &T::AmbientTemp }, { C::Sea, "Sea", &T::SeaWaterTemp },
        { C::Remark, "Remark", &T::remark }, { C::ErrorCode, "Error code", &T::errorCode },
        { C::UserName, "User Name", &T::userName }, { C::LoadingInformation, "Loading Information", nullptr } };
    return columns;
}

const ColumnInfo& infoOf(ReportColumn column)
{
    // There is no bounds check, so a new enumerator needs its entry in allColumns first.
    return allColumns()[size_t(column)];
}

// The filter table's marks: the first and the second value the rule compares, and the rule's title.
struct FilterMark {
    ReportColumn column;
    Text TempDataModel::*first;
    Text TempDataModel::*second;
    const char* title;
};

// Gives null for a column the filter table does not mark. A found mark lives in a static array, so
// the pointer stays valid.
const FilterMark* filterMarkOf(ReportColumn column)
{
    using T = TempDataModel;
    // The CO2 and O2 marks fall on the set values' cells.
    static const FilterMark marks[] {
        { C::LoadingTemp, &T::loadingTemp, &T::setTemp, "Loading temp - Set temp" },
        { C::DAT, &T::DAT, &T::setTemp, "Delivery air temp - Set temp" },
        { C::RAT, &T::RAT, &T::DAT, "Ret. air temp - Del. air temp" },
        { C::CO2set, &T::CO2actual, &T::CO2set, "CO2 (actual) - CO2(set)" },
        { C::O2set, &T::O2actual, &T::O2set, "O2(actual) - O2(set)" },
    };
    for (const FilterMark& mark : marks) {
        if (mark.column == column)
            return &mark;
    }
    return nullptr;
}

} // namespace

std::vector<ReportColumn> reportColumns(ReportTable table)
{
    std::vector<ReportColumn> columns;
    for (const ColumnInfo& info : allColumns()) {
        if (table != ReportTable::Filter || info.column != C::LoadingInformation)
            columns.push_back(info.column);
    }
    return columns;
}

std::string reportColumnHeader(ReportTable table, ReportColumn column)
{
    if (table == ReportTable::Recent && column == C::DateTime)
        return "Report Date&Time";
    return infoOf(column).header;
}

std::string reportCellText(const TempDataModel& row, ReportColumn column)
{
    // The blank stays when a part is absent, so a row without date and time gives " " and not an
    // empty text.
    if (column == C::DateTime)
        return row.reportDate.value_or("") + " " + row.reportTime.value_or("");
    if (column == C::LoadingInformation)
        return row.loadingDate.value_or("") + " " + row.loadingTime.value_or("") + "  "
            + row.otherInformation.value_or("");
    // The member pointer is null for the two joined columns, so the branches above must catch them
    // before it is used.
    return (row.*(infoOf(column).value)).value_or("");
}

bool reportCellIsRed(
    ReportTable table, ReportColumn column, const TempDataModel& row, const std::vector<InputAlertModel>& rules)
{
    // The filter table returns here and never reaches the air checks below. Its RAT is compared
    // with DAT, not with the set temperature: RAT 7 and DAT 4 differ by 3, which a limit of 2
    // marks.
    if (table == ReportTable::Filter) {
        const FilterMark* mark = filterMarkOf(column);
        return mark
            && checkInputAlertColor(trimmedText((row.*(mark->first)).value_or("")),
                trimmedText((row.*(mark->second)).value_or("")), mark->title, rules);
    }
    // An absent DAT counts as 0.0, so with set 5 its empty cell is reported red because 0 is below
    // 4.5.
    if (column == C::DAT)
        return checkInputAlertToDat(row.DAT.value_or("0.0"), row.setTemp.value_or("0.0"));
    if (column == C::RAT)
        return checkInputAlertToRat(row.RAT.value_or(""), row.setTemp.value_or(""));
    return false;
}
