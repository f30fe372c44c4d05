#pragma once

#include "ship/models/check_point_data_list.h"

#include <stdexcept>
#include <vector>

namespace ship {

// One route: a name and copies of its checkpoints in route order.
struct RouteDataList {
    std::optional<int64_t> routeId;
    std::optional<std::string> routeName;
    std::vector<CheckPointDataList> checkPointDataList;

    // A missing or null list reads as an empty one; anything else of the wrong kind throws RecordTypeError.
    static RouteDataList fromJson(const OrderedJson& map);
    // Checkpoint copies without their ids.
    OrderedJson toJson() const;
    // The stored text's form: checkpoint copies with their ids.
    OrderedJson toJsonLocal() const;

    bool operator==(const RouteDataList&) const = default;
};

// The stored text of a route (routesList.resource) and back; throws on text that is not a JSON object.
std::string routeDataListToText(const RouteDataList& route);
RouteDataList routeDataListFromJson(const std::string& text);

namespace json_lists {
// The array under `key`: empty when missing or null; throws RecordTypeError when it is not an array.
const OrderedJson& arrayAt(const OrderedJson& map, const char* key);
// A text that does not parse as JSON; what() is the parser's message.
class NotJson : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};
// Parses a whole text as JSON; throws NotJson.
OrderedJson parse(const std::string& text);
} // namespace json_lists

} // namespace ship
