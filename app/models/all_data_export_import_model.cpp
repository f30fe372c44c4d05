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

template <class Record> OrderedJson objectOrNull(const std::optional<Record>& record)
{
    return record ? record->toJson() : OrderedJson(nullptr);
}

template <class Record> OrderedJson arrayOf(const std::vector<Record>& records)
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

} // namespace

const std::vector<std::string>& AllDataExportImportModel::keys()
{
    static const std::vector<std::string> names { "loginUserData", "baplieData", "reeferData", "voyageData",
        "reportData", "tempReportData", "repairReportData", "maerskRepairReportData", "sparesInventoryData",
        "usedSparesInventoryData", "checkPointsData", "routesData", "patrolsData", "completedPatrolData" };
    return names;
}

AllDataExportImportModel AllDataExportImportModel::fromJson(const OrderedJson& map)
{
    if (!map.is_object())
        throw RecordTypeError("", "Map<String, dynamic>", record_detail::kindName(map));
    AllDataExportImportModel model;
    model.loginUserData = readObject<LoginUserDetail>(map, "loginUserData");
    model.baplieData = readList<DataInfo>(map, "baplieData");
    model.reeferData = readList<DataInfo>(map, "reeferData");
    model.voyageData = readObject<VoyageModel>(map, "voyageData");
    model.reportData = readObject<ReportData>(map, "reportData");
    model.tempReportData = readList<TempDataModel>(map, "tempReportData");
    model.repairReportData = readList<RepairReportData>(map, "repairReportData");
    model.maerskRepairReportData = readList<MaerskReeferMalfunctionReportModel>(map, "maerskRepairReportData");
    model.sparesInventoryData = readList<InventoryPartExcelDataModel>(map, "sparesInventoryData");
    model.usedSparesInventoryData = readList<InventoryPartUsedData>(map, "usedSparesInventoryData");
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
    map["loginUserData"] = objectOrNull(loginUserData);
    map["baplieData"] = arrayOf(baplieData);
    map["reeferData"] = arrayOf(reeferData);
    map["voyageData"] = objectOrNull(voyageData);
    map["reportData"] = objectOrNull(reportData);
    map["tempReportData"] = arrayOf(tempReportData);
    map["repairReportData"] = arrayOf(repairReportData);
    map["maerskRepairReportData"] = arrayOf(maerskRepairReportData);
    map["sparesInventoryData"] = arrayOf(sparesInventoryData);
    map["usedSparesInventoryData"] = arrayOf(usedSparesInventoryData);
    map["checkPointsData"] = arrayOf(checkPointsData);
    map["routesData"] = arrayOf(routesData);
    map["patrolsData"] = arrayOf(patrolsData);
    map["completedPatrolData"] = arrayOf(completedPatrolData);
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
