#pragma once

#include "models/record_fields.h"

namespace ship {

// One checkpoint: a row of checkpointList and, as a copy, an element of a route. Its tag number is its
// identity in every comparison.
struct CheckPointDataList {
    using Text = std::optional<std::string>;

    std::optional<int64_t> checkPointId;
    Text checkPointName;
    Text userName;
    Text location;
    Text tagNumber;

    static constexpr auto fields()
    {
        using C = CheckPointDataList;
        return std::tuple { field("checkPointId", &C::checkPointId), field("checkPointName", &C::checkPointName),
            field("userName", &C::userName), field("location", &C::location), field("tagNumber", &C::tagNumber) };
    }

    // Strict kinds: a value of another kind under a known key throws RecordTypeError.
    static CheckPointDataList fromJson(const OrderedJson& map);
    // Exchange form: no id.
    OrderedJson toJson() const;
    // Store update form and the copy inside a route's stored text: the id first.
    OrderedJson toJsonUpdate() const;
    OrderedJson toJsonLocal() const;

    bool operator==(const CheckPointDataList&) const = default;
};

} // namespace ship
