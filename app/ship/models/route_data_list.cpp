/*
 * Turns a route into JSON or text and back, and holds the two JSON helpers, arrayAt and parse,
 * that the patrol code uses as well. Reading goes from text through parse to an object check, then
 * element by element into checkpoint copies. Writing goes through routeMap, which takes the
 * checkpoint conversion as a parameter, so the forms with and without checkpoint ids share one
 * layout.
 */
#include "ship/models/route_data_list.h"
#include "models/record_json.h"

#include <stdexcept>

namespace ship {

namespace json_lists {

const OrderedJson& arrayAt(const OrderedJson& map, const char* key)
{
    // Static because the function returns a reference: an array local to the call would be gone
    // before the caller's loop read it.
    static const OrderedJson empty = OrderedJson::array();
    auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return empty;
    if (!it->is_array())
        throw RecordTypeError(key, "List<dynamic>", record_detail::kindName(*it));
    return *it;
}

OrderedJson parse(const std::string& text)
{
    try {
        return OrderedJson::parse(text);
    } catch (const OrderedJson::exception& e) {
        // The parser's own exception type stops here, so callers can catch NotJson or
        // std::invalid_argument.
        throw NotJson(std::string("FormatException: ") + e.what());
    }
}

} // namespace json_lists

RouteDataList RouteDataList::fromJson(const OrderedJson& map)
{
    if (!map.is_object())
        throw RecordTypeError("", "Map<String, dynamic>", record_detail::kindName(map));
    RouteDataList route;
    route.routeId = record_detail::read<int64_t>(map, "routeId");
    route.routeName = record_detail::read<std::string>(map, "routeName");
    for (const OrderedJson& element : json_lists::arrayAt(map, "checkPointDataList"))
        route.checkPointDataList.push_back(CheckPointDataList::fromJson(element));
    return route;
}

namespace {
template <class Convert> OrderedJson routeMap(const RouteDataList& route, Convert convert)
{
    OrderedJson map = OrderedJson::object();
    // An unset id or name becomes null, so the key is present either way.
    map["routeId"] = route.routeId ? OrderedJson(*route.routeId) : OrderedJson(nullptr);
    map["routeName"] = route.routeName ? OrderedJson(*route.routeName) : OrderedJson(nullptr);
    OrderedJson list = OrderedJson::array();
    for (const CheckPointDataList& checkPoint : route.checkPointDataList)
        list.push_back(convert(checkPoint));
    map["checkPointDataList"] = std::move(list);
    return map;
}
} // namespace

OrderedJson RouteDataList::toJson() const
{
    return routeMap(*this, [](const CheckPointDataList& c) { return c.toJson(); });
}

OrderedJson RouteDataList::toJsonLocal() const
{
    return routeMap(*this, [](const CheckPointDataList& c) { return c.toJsonLocal(); });
}

std::string routeDataListToText(const RouteDataList& route)
{
    return route.toJsonLocal().dump();
}

RouteDataList routeDataListFromJson(const std::string& text)
{
    return RouteDataList::fromJson(json_lists::parse(text));
}

} // namespace ship
