/*
 * Turns a patrol into JSON or text and back. Both writers go through patrolMap and differ just in
 * the conversion given to the routes, toJson or toJsonLocal, a choice that decides the form of the
 * checkpoint copies below them. The text functions use the local form, so checkpoint ids survive a
 * round trip through the stored text.
 */
#include "ship/models/patrol_data_list.h"
#include "models/record_json.h"

namespace ship {

PatrolDataList PatrolDataList::fromJson(const OrderedJson& map)
{
    if (!map.is_object())
        throw RecordTypeError("", "Map<String, dynamic>", record_detail::kindName(map));
    PatrolDataList patrol;
    patrol.patrolId = record_detail::read<int64_t>(map, "patrolId");
    patrol.patrolName = record_detail::read<std::string>(map, "patrolName");
    patrol.isStarted = record_detail::read<bool>(map, "isStarted");
    for (const OrderedJson& element : json_lists::arrayAt(map, "routeDataList"))
        patrol.routeDataList.push_back(RouteDataList::fromJson(element));
    return patrol;
}

namespace {
template <class Convert> OrderedJson patrolMap(const PatrolDataList& patrol, Convert convert)
{
    OrderedJson map = OrderedJson::object();
    // An unset field is written as null rather than left out, so the map has the same keys
    // whichever fields are set.
    map["patrolId"] = patrol.patrolId ? OrderedJson(*patrol.patrolId) : OrderedJson(nullptr);
    map["patrolName"] = patrol.patrolName ? OrderedJson(*patrol.patrolName) : OrderedJson(nullptr);
    map["isStarted"] = patrol.isStarted ? OrderedJson(*patrol.isStarted) : OrderedJson(nullptr);
    OrderedJson list = OrderedJson::array();
    for (const RouteDataList& route : patrol.routeDataList)
        list.push_back(convert(route));
    map["routeDataList"] = std::move(list);
    return map;
}
} // namespace

OrderedJson PatrolDataList::toJson() const
{
    return patrolMap(*this, [](const RouteDataList& r) { return r.toJson(); });
}

OrderedJson PatrolDataList::toJsonLocal() const
{
    return patrolMap(*this, [](const RouteDataList& r) { return r.toJsonLocal(); });
}

std::string patrolDataListToText(const PatrolDataList& patrol)
{
    return patrol.toJsonLocal().dump();
}

// Bad text fails in two ways: NotJson when it does not parse, RecordTypeError when it parses to
// something other than an object, such as "[]".
PatrolDataList patrolDataListFromJson(const std::string& text)
{
    return PatrolDataList::fromJson(json_lists::parse(text));
}

} // namespace ship
