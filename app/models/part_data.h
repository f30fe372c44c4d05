/*
 * Holds one part line as eight optional texts with their stored keys; PartDataListModel converts
 * whole lists of them.
 */
#pragma once

#include "models/record_fields.h"

// One part line of a Maersk or Hapag-Lloyd report.
struct PartData {
    using Text = std::optional<std::string>;

    // There is no id among the members, so a line is told apart only by its position in the list.
    Text partNumber;
    Text partName;
    // Kept as text, so it must be parsed before any sum.
    Text quantity;
    Text articleNumber;
    Text partsTakenFrom;
    Text partsModel;
    Text oldPartNumber;
    Text newPartNumber;

    static constexpr auto fields()
    {
        using R = PartData;
        return std::tuple { field("partNumber", &R::partNumber), field("partName", &R::partName),
            field("quantity", &R::quantity), field("articleNumber", &R::articleNumber),
            field("partsTakenFrom", &R::partsTakenFrom), field("partsModel", &R::partsModel),
            field("oldPartNumber", &R::oldPartNumber), field("newPartNumber", &R::newPartNumber) };
    }
    RECORD_CONVERSIONS(PartData)
};
