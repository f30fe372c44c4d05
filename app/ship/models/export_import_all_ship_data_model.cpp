/*
 * Reads and writes the module data as one JSON object with four lists under fixed keys. Each
 * element goes through its record's own conversion. fromJson and toJson must use the same keys, so
 * a list added to one belongs in the other too.
 */
#include "ship/models/export_import_all_ship_data_model.h"
#include "models/record_json.h"

#include <nlohmann/json.hpp>

namespace ship {

namespace {
template <class Record> std::vector<Record> readList(const OrderedJson& map, const char* key)
{
    std::vector<Record> list;
    // An element that fails to convert ends the whole read by its exception, so no partly filled
    // model is returned.
    for (const OrderedJson& element : json_lists::arrayAt(map, key))
        list.push_back(Record::fromJson(element));
    return list;
}

template <class Record, class Convert> OrderedJson writeList(const std::vector<Record>& list, Convert convert)
{
    // Starts as an array, since a default JSON value is null and an empty list has to be written
    // as [].
    OrderedJson array = OrderedJson::array();
    for (const Record& record : list)
        array.push_back(convert(record));
    return array;
}
} // namespace

ExportImportAllShipDataModel ExportImportAllShipDataModel::fromJson(const OrderedJson& map)
{
    if (!map.is_object())
        throw RecordTypeError("", "Map<String, dynamic>", record_detail::kindName(map));
    ExportImportAllShipDataModel model;
    model.checkPointsData = readList<CheckPointDataList>(map, "checkPointsData");
    model.routesData = readList<RouteDataList>(map, "routesData");
    model.patrolsData = readList<PatrolDataList>(map, "patrolsData");
    model.completedPatrolData = readList<ViewPatrolModal>(map, "completedPatrolData");
    return model;
}

OrderedJson ExportImportAllShipDataModel::toJson() const
{
    OrderedJson map = OrderedJson::object();
    map["checkPointsData"] = writeList(checkPointsData, [](const auto& c) { return c.toJson(); });
    map["routesData"] = writeList(routesData, [](const auto& r) { return r.toJson(); });
    map["patrolsData"] = writeList(patrolsData, [](const auto& p) { return p.toJson(); });
    // Run rows use the same form that saveViewData inserts.
    map["completedPatrolData"] = writeList(completedPatrolData, [](const auto& v) { return v.toJsonForSave(); });
    return map;
}

} // namespace ship
