#include "models/all_data_export_import_model.h"
#include "models/all_data_text_reader.h"
#include "models/all_data_text_writer.h"
#include "models/record_json.h"

#include <QDebug>

namespace {

const OrderedJson& valueAt(const OrderedJson& map, const char* key)
{
    static const OrderedJson null;
    auto it = map.find(key);
    return it == map.end() ? null : *it;
}

template <class Record> std::optional<Record> readObject(const OrderedJson& map, const char* key)
{
    const OrderedJson& value = valueAt(map, key);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_object())
        throw RecordTypeError(key, "Map<String, dynamic>?", record_detail::kindName(value));
    return Record::fromJson(value);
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
    for (const OrderedJson& element : value)
        if (!element.is_object())
            throw RecordTypeError(key, "Map<String, dynamic>", record_detail::kindName(element));
    return value;
}

template <class Record> std::vector<Record> readList(const OrderedJson& map, const char* key)
{
    std::vector<Record> records;
    for (const OrderedJson& element : arrayAt(map, key))
        records.push_back(Record::fromJson(element));
    return records;
}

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
    orNull<int64_t>(element, "id");
    OrderedJson run = OrderedJson::object();
    for (const char* key :
        { "userName", "CPId", "location", "tagTime", "tagNo", "patrol", "route", "selectedDateAndTime" })
        run[key] = record_detail::read<std::string>(element, key).value_or("");
    // Complete exactly when the value equals the number 1. A flag (true or false) equals no number, so it
    // reads as not complete instead of refusing the whole document; other kinds are refused as anywhere.
    const auto complete = element.find("isComplete");
    const bool flag = complete != element.end() && complete->is_boolean();
    run["isComplete"] = !flag && record_detail::read<int64_t>(element, "isComplete") == 1 ? 1 : 0;
    return run;
}

std::vector<OrderedJson> readElements(const OrderedJson& map, const char* key, OrderedJson (*read)(const OrderedJson&))
{
    std::vector<OrderedJson> elements;
    for (const OrderedJson& element : arrayAt(map, key))
        elements.push_back(read(element));
    return elements;
}

template <class Record> OrderedJson jsonOf(const std::optional<Record>& record)
{
    return record ? record->toJson() : OrderedJson(nullptr);
}

template <class Record> OrderedJson jsonOf(const std::vector<Record>& records)
{
    OrderedJson list = OrderedJson::array();
    for (const Record& record : records) {
        if constexpr (std::is_same_v<Record, OrderedJson>)
            list.push_back(record);
        else
            list.push_back(record.toJson());
    }
    return list;
}

template <class Record> void readKey(const OrderedJson& map, const char* key, std::optional<Record>& record)
{
    record = readObject<Record>(map, key);
}

template <class Record> void readKey(const OrderedJson& map, const char* key, std::vector<Record>& records)
{
    records = readList<Record>(map, key);
}

// The patrol lists have element readers of their own (readPatrolLists).
void readKey(const OrderedJson&, const char*, std::vector<OrderedJson>&) { }

} // namespace

const std::vector<std::string>& AllDataExportImportModel::keys()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> keys;
        AllDataExportImportModel model;
        forEachAllDataKey(model, [&keys](const char* key, const auto&) { keys.emplace_back(key); });
        return keys;
    }();
    return names;
}

AllDataExportImportModel AllDataExportImportModel::fromJson(const OrderedJson& map)
{
    if (!map.is_object())
        throw RecordTypeError("", "Map<String, dynamic>", record_detail::kindName(map));
    AllDataExportImportModel model;
    forEachAllDataKey(model, [&map](const char* key, auto& member) { readKey(map, key, member); });
    model.readPatrolLists(map);
    return model;
}

void AllDataExportImportModel::readPatrolLists(const OrderedJson& map)
{
    checkPointsData = readElements(map, "checkPointsData", readCheckPoint);
    routesData = readElements(map, "routesData", readRoute);
    patrolsData = readElements(map, "patrolsData", readPatrol);
    completedPatrolData = readElements(map, "completedPatrolData", readPatrolRun);
}

OrderedJson AllDataExportImportModel::toJson() const
{
    OrderedJson map = OrderedJson::object();
    forEachAllDataKey(*this, [&map](const char* key, const auto& member) { map[key] = jsonOf(member); });
    return map;
}

std::string AllDataExportImportModel::toText() const
{
    AllDataTextWriter writer({}, 1024 * (baplieData.size() + tempReportData.size()) + 4096);
    writeAllDataDocument(writer, *this);
    return std::move(writer.text());
}

std::optional<AllDataExportImportModel> AllDataExportImportModel::fromText(std::string_view text)
{
    try {
        return readAllDataText(text);
    } catch (const std::exception& e) {
        qWarning() << "all-data document refused:" << e.what();
        return std::nullopt;
    }
}
