/*
 * Keeps one row as optional members and lists them in fields() as name and member-pointer pairs,
 * so a column without a value stays apart from a zero or empty one.
 */
#pragma once

#include "models/record_fields.h"

// One voyage, a row of the table voyage.
struct VoyageModel {
    std::optional<int64_t> id;
    std::optional<std::string> voyageNo;
    std::optional<std::string> myFrom;
    std::optional<std::string> myTo;
    std::optional<std::string> leftBerth;
    std::optional<std::string> vesselName;
    std::optional<std::string> IMONo;

    // Written by hand: a member added above needs an entry here.
    static constexpr auto fields()
    {
        return std::tuple { field("id", &VoyageModel::id), field("voyageNo", &VoyageModel::voyageNo),
            field("myFrom", &VoyageModel::myFrom), field("myTo", &VoyageModel::myTo),
            field("leftBerth", &VoyageModel::leftBerth), field("vesselName", &VoyageModel::vesselName),
            field("IMONo", &VoyageModel::IMONo) };
    }
    RECORD_CONVERSIONS(VoyageModel)
};
