#pragma once

#include "models/part_data.h"

#include <string>
#include <string_view>
#include <vector>

// The part lines of one Maersk or Hapag-Lloyd report. A report keeps them in its `partData` column
// as a compact JSON array of PartData objects ("[]" when there are none).
struct PartDataListModel {
    std::vector<PartData> partList;

    // From a decoded JSON array whose elements are objects; anything else throws RecordTypeError.
    static PartDataListModel fromJson(const OrderedJson& list);
    // From a stored `partData` text; throws when it is not JSON or not an array of objects.
    static PartDataListModel fromText(std::string_view text);

    OrderedJson toJson() const;
    // The compact JSON text stored in a report's `partData`.
    std::string toText() const;
};
