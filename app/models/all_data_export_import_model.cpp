/*
 * Reads the four patrol lists of the all-data document from parsed JSON into element objects of a
 * fixed layout. The walk over the key table picks a reader for each list by the type of its key;
 * patrols nest routes and routes nest check points, each level rebuilt by its own reader. Keys
 * outside the layout are dropped and absent ones filled in, so stored elements of one list have
 * the same keys whatever the input held.
 */
#include "models/all_data_export_import_model.h"
#include "models/record_json.h"

#include <type_traits>

namespace {

// Returns a reference, so nothing is copied: into map when the key exists, else to a shared null.
// map must therefore outlive the result.
const OrderedJson& valueAt(const OrderedJson& map, const char* key)
{
    static const OrderedJson null;
    auto it = map.find(key);
    return it == map.end() ? null : *it;
}

// The elements of a list key; missing or null is an empty list.
const OrderedJson& arrayAt(const OrderedJson& map, const char* key)
{
    static const OrderedJson empty = OrderedJson::array();
    const OrderedJson& value = valueAt(map, key);
    if (value.is_null())
        return empty;
    if (!value.is_array())
        throw RecordTypeError(key, "List<dynamic>?", record_detail::kindName(value));
    // The elements are all checked before the caller reads one, so a non-object in third place is
    // reported ahead of a wrong field in the first.
    for (const OrderedJson& element : value)
        if (!element.is_object())
            throw RecordTypeError(key, "Map<String, dynamic>", record_detail::kindName(element));
    return value;
}

// Turns an empty result into an explicit null, so the key is written either way.
template <class Value> OrderedJson orNull(const OrderedJson& element, const char* key)
{
    std::optional<Value> value = record_detail::read<Value>(element, key);
    return value ? OrderedJson(*value) : OrderedJson(nullptr);
}

OrderedJson readCheckPoint(const OrderedJson& element)
{
    orNull<int64_t>(element, "checkPointId"); // read for its kind only; the id is not written
    OrderedJson checkPoint = OrderedJson::object();
    for (const char* key : { "checkPointName", "userName", "location", "tagNumber" })
        checkPoint[key] = orNull<std::string>(element, key);
    return checkPoint;
}

OrderedJson readRoute(const OrderedJson& element)
{
    OrderedJson route = OrderedJson::object();
    route["routeId"] = orNull<int64_t>(element, "routeId");
    route["routeName"] = orNull<std::string>(element, "routeName");
    OrderedJson checkPoints = OrderedJson::array();
    // A missing or null list loops zero times, and the route still gets an empty
    // checkPointDataList.
    for (const OrderedJson& checkPoint : arrayAt(element, "checkPointDataList"))
        checkPoints.push_back(readCheckPoint(checkPoint));
    route["checkPointDataList"] = std::move(checkPoints);
    return route;
}

OrderedJson readPatrol(const OrderedJson& element)
{
    OrderedJson patrol = OrderedJson::object();
    patrol["patrolId"] = orNull<int64_t>(element, "patrolId");
    patrol["patrolName"] = orNull<std::string>(element, "patrolName");
    patrol["isStarted"] = orNull<bool>(element, "isStarted");
    OrderedJson routes = OrderedJson::array();
    for (const OrderedJson& route : arrayAt(element, "routeDataList"))
        routes.push_back(readRoute(route));
    patrol["routeDataList"] = std::move(routes);
    return patrol;
}

OrderedJson readPatrolRun(const OrderedJson& element)
{
    // The id is read for its kind but left out of the run.
    orNull<int64_t>(element, "id");
    OrderedJson run = OrderedJson::object();
    for (const char* key :
        { "userName", "CPId", "location", "tagTime", "tagNo", "patrol", "route", "selectedDateAndTime" })
        run[key] = record_detail::read<std::string>(element, key).value_or("");
    // Complete exactly when the value equals the number 1. A flag (true or false) equals no number, so it
    // reads as not complete instead of refusing the whole document; other kinds are refused as anywhere.
    const auto complete = element.find("isComplete");
    const bool flag = complete != element.end() && complete->is_boolean();
    // !flag comes first so that read is not called on a boolean. An empty optional differs from 1,
    // so a missing value gives 0, as do 2 and true.
    run["isComplete"] = !flag && record_detail::read<int64_t>(element, "isComplete") == 1 ? 1 : 0;
    return run;
}

// Each patrol list's element reader; a list key added to the table without one does not compile.
template <auto Member> void elementReader(AllDataKey<Member>) = delete;
using ElementReader = OrderedJson (*)(const OrderedJson&);
// Preferred over the deleted template because it is an exact non-template match. Only the key's
// type selects the reader; its value is unused.
ElementReader elementReader(AllDataKey<&AllDataExportImportModel::checkPointsData>)
{
    return readCheckPoint;
}
ElementReader elementReader(AllDataKey<&AllDataExportImportModel::routesData>)
{
    return readRoute;
}
ElementReader elementReader(AllDataKey<&AllDataExportImportModel::patrolsData>)
{
    return readPatrol;
}
ElementReader elementReader(AllDataKey<&AllDataExportImportModel::completedPatrolData>)
{
    return readPatrolRun;
}

// Collects into a local list, so an element that throws leaves the caller's list as it was.
std::vector<OrderedJson> readElements(const OrderedJson& map, const char* key, OrderedJson (*read)(const OrderedJson&))
{
    std::vector<OrderedJson> elements;
    for (const OrderedJson& element : arrayAt(map, key))
        elements.push_back(read(element));
    return elements;
}

} // namespace

void AllDataExportImportModel::readPatrolLists(const OrderedJson& map)
{
    forEachAllDataKey(*this, [&map](auto key, auto& member) {
        // This must be if constexpr: for the record members the branch is then not instantiated,
        // where elementReader(key) would pick the deleted template. Lists are assigned one at a
        // time in table order, so when a later one throws, the earlier ones already hold their new
        // elements.
        if constexpr (std::is_same_v<std::decay_t<decltype(member)>, std::vector<OrderedJson>>)
            member = readElements(map, key, elementReader(key));
    });
}
