#pragma once

#include "models/record_fields.h"

// The header of the open temperature report (kept in the preference "NewReportData"; it has no table).
struct ReportData {
    std::optional<std::string> reportDate;
    std::optional<std::string> reportTime;
    std::optional<std::string> ambientTemp;
    std::optional<std::string> seaWaterTemp;

    static constexpr auto fields()
    {
        return std::tuple { field("reportDate", &ReportData::reportDate),
            field("reportTime", &ReportData::reportTime), field("ambientTemp", &ReportData::ambientTemp),
            field("seaWaterTemp", &ReportData::seaWaterTemp) };
    }
    RECORD_CONVERSIONS(ReportData)
};
