#pragma once

#include "models/record_fields.h"

// One container: a row of the stowage table or of the reefer manifest.
struct DataInfo {
    using Text = std::optional<std::string>;

    std::optional<int64_t> id;
    Text isTemp;
    Text nameOfCargo;
    Text portOfOrigin;
    Text portOfDestination;
    Text containerNumber;
    Text cargoWeightMt;
    Text containerType;
    Text temp;
    Text baroti;
    Text imo;
    Text classun;
    Text ventCbm;
    Text rh;
    Text c02;
    Text o2;
    Text CA;

    // Held in memory only.
    bool selected = false;
    std::string setPointDiff;
    Text setTempBaplie;

    static constexpr auto fields()
    {
        return std::tuple { field("id", &DataInfo::id), field("isTemp", &DataInfo::isTemp),
            field("nameOfCargo", &DataInfo::nameOfCargo), field("portOfOrigin", &DataInfo::portOfOrigin),
            field("portOfDestination", &DataInfo::portOfDestination),
            field("containerNumber", &DataInfo::containerNumber), field("cargoWeightMt", &DataInfo::cargoWeightMt),
            field("containerType", &DataInfo::containerType), field("temp", &DataInfo::temp),
            field("baroti", &DataInfo::baroti), field("imo", &DataInfo::imo), field("classun", &DataInfo::classun),
            field("ventCbm", &DataInfo::ventCbm), field("rh", &DataInfo::rh), field("c02", &DataInfo::c02),
            field("o2", &DataInfo::o2), field("CA", &DataInfo::CA) };
    }
    RECORD_CONVERSIONS(DataInfo)

    // A single manifest row: "id" parsed from its text form, the value fields as text ("null" when missing).
    static DataInfo fromMap(const OrderedJson& map);

    // The record's text form.
    std::string toString() const { return nameOfCargo.value_or("null"); }
};
