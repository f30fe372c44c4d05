/*
 * Holds one row as optional members and describes it once more as a tuple of name and
 * member-pointer pairs, built by fields(). An empty optional marks an absent value, distinct from
 * zero or an empty text. Temperatures, dates and times are kept as text, so whoever calculates
 * with them has to parse them first.
 */
#pragma once

#include "models/record_fields.h"

// One reading of one reefer container in one temperature report, a row of the table report.
struct TempDataModel {
    using Text = std::optional<std::string>;

    std::optional<int64_t> idReport;
    Text containerNo;
    std::optional<int64_t> voyageId;
    Text reportDate;
    Text reportTime;
    Text stowagePosition;
    Text POL;
    Text POD;
    Text commodity;
    Text setTemp;
    Text loadingTemp;
    Text DAT;
    Text RAT;
    Text freshAir;
    Text CO2set;
    Text CO2actual;
    Text O2set;
    Text O2actual;
    Text CA;
    Text CT;
    Text AmbientTemp;
    Text SeaWaterTemp;
    Text errorCode;
    Text remark;
    Text createdReportDate;
    Text createdTempReportDate;
    Text modifiedTempReportDate;
    // Holding 0 still makes the optional true in a condition, so compare the value itself; an
    // empty optional says nothing about alerts.
    std::optional<int64_t> haveInputAlerts; // 0: the reading raised alerts
    Text userName;
    Text userEmail;
    // Inverted like haveInputAlerts: value_or(0) would turn an unknown state into defrost.
    std::optional<int64_t> haveDefrostMode; // 0: the unit was in defrost
    Text loadingDate;
    Text loadingTime;
    Text otherInformation;

    // A new member needs its own entry here too: the tuple is written by hand, and a member left
    // out is missing from it without an error from the compiler.
    static constexpr auto fields()
    {
        using T = TempDataModel;
        return std::tuple { field("idReport", &T::idReport), field("containerNo", &T::containerNo),
            field("voyageId", &T::voyageId), field("reportDate", &T::reportDate),
            field("reportTime", &T::reportTime), field("stowagePosition", &T::stowagePosition),
            field("POL", &T::POL), field("POD", &T::POD), field("commodity", &T::commodity),
            field("setTemp", &T::setTemp), field("loadingTemp", &T::loadingTemp), field("DAT", &T::DAT),
            field("RAT", &T::RAT), field("freshAir", &T::freshAir), field("CO2set", &T::CO2set),
            field("CO2actual", &T::CO2actual), field("O2set", &T::O2set), field("O2actual", &T::O2actual),
            field("CA", &T::CA), field("CT", &T::CT), field("AmbientTemp", &T::AmbientTemp),
            field("SeaWaterTemp", &T::SeaWaterTemp), field("errorCode", &T::errorCode),
            field("remark", &T::remark), field("createdReportDate", &T::createdReportDate),
            field("createdTempReportDate", &T::createdTempReportDate),
            field("modifiedTempReportDate", &T::modifiedTempReportDate),
            field("haveInputAlerts", &T::haveInputAlerts), field("userName", &T::userName),
            field("userEmail", &T::userEmail), field("haveDefrostMode", &T::haveDefrostMode),
            field("loadingDate", &T::loadingDate), field("loadingTime", &T::loadingTime),
            field("otherInformation", &T::otherInformation) };
    }
    RECORD_CONVERSIONS(TempDataModel)
};
