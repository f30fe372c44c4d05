#pragma once

#include "models/record_fields.h"

namespace ship {

// One checkpoint of one patrol run: a row of viewPatrolList. A run is the rows sharing `patrol` and
// `selectedDateAndTime`; `tagTime` is written "yyyy-dd-MM HH:mm:ss".
struct ViewPatrolModal {
    int64_t id = 0;
    std::string patrol;
    std::string route;
    std::string userName;
    std::string CPId;
    std::string location;
    std::string tagNo;
    std::string tagTime;
    std::string selectedDateAndTime;
    bool isComplete = false;

    // Missing or null texts read as "", a missing id as 0; complete exactly when "isComplete" is the number 1.
    static ViewPatrolModal fromJson(const OrderedJson& map);
    // The insert and exchange form: no id, "isComplete" as 1 or 0.
    OrderedJson toJsonForSave() const;
    OrderedJson toJsonForUpdate() const;

    bool operator==(const ViewPatrolModal&) const = default;
};

} // namespace ship
