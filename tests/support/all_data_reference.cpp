/*
 * Carries the all-data model along two separate routes, so that a test can compare them. One goes
 * through a parsed JSON tree, where forEachAllDataKey visits the members and each member's type
 * picks the readKey or jsonOf overload. The other runs the program's own text writer and file
 * reader. That reader takes a path, so text is first put into a file which later calls overwrite.
 */
#include "support/all_data_reference.h"

#include "models/all_data_export_import_model.h"
#include "models/all_data_text_reader.h"
#include "models/all_data_text_writer.h"
#include "models/record_json.h"

#include <QTemporaryDir>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <type_traits>

namespace all_data_reference {

namespace {

// The value of `key`, null when the object lacks it.
const OrderedJson& valueAt(const OrderedJson& map, const char* key)
{
    // Static, because a reference to it is returned; a found value is a reference into `map` and
    // lives only as long as that does.
    static const OrderedJson null;
    const auto it = map.find(key);
    return it == map.end() ? null : *it;
}

template <class Record> void readKey(const OrderedJson& map, const char* key, std::optional<Record>& record)
{
    const OrderedJson& value = valueAt(map, key);
    if (value.is_null())
        record.reset();
    else if (!value.is_object())
        throw RecordTypeError(key, "Map<String, dynamic>?", record_detail::kindName(value));
    else
        record = Record::fromJson(value);
}

// Every element's kind is checked before any record is read.
template <class Record> void readKey(const OrderedJson& map, const char* key, std::vector<Record>& records)
{
    // Emptied first, so a missing or null key leaves no records from before.
    records.clear();
    const OrderedJson& value = valueAt(map, key);
    if (value.is_null())
        return;
    if (!value.is_array())
        throw RecordTypeError(key, "List<dynamic>?", record_detail::kindName(value));
    // With [{a malformed record}, 7] the error is about the 7, not about the field inside the
    // first element.
    for (const OrderedJson& element : value)
        if (!element.is_object())
            throw RecordTypeError(key, "Map<String, dynamic>", record_detail::kindName(element));
    for (const OrderedJson& element : value)
        records.push_back(Record::fromJson(element));
}

// The patrol lists are read last, by the document's own element readers.
void readKey(const OrderedJson&, const char*, std::vector<OrderedJson>&) { }

template <class Record> OrderedJson jsonOf(const std::optional<Record>& record)
{
    // An absent record is written as an explicit null, so its key still appears; an empty list
    // becomes [].
    return record ? record->toJson() : OrderedJson(nullptr);
}

template <class Record> OrderedJson jsonOf(const std::vector<Record>& records)
{
    OrderedJson list = OrderedJson::array();
    for (const Record& record : records) {
        // The branch must be chosen at compile time: patrol elements are already JSON and have no
        // toJson() to call.
        if constexpr (std::is_same_v<Record, OrderedJson>)
            list.push_back(record);
        else
            list.push_back(record.toJson());
    }
    return list;
}

} // namespace

AllDataExportImportModel fromJson(const OrderedJson& map)
{
    if (!map.is_object())
        throw RecordTypeError("", "Map<String, dynamic>", record_detail::kindName(map));
    AllDataExportImportModel model;
    // For a patrol list the non-template readKey wins over the vector template and does nothing,
    // so an error there surfaces only in the next step.
    forEachAllDataKey(model, [&map](const char* key, auto& member) { readKey(map, key, member); });
    model.readPatrolLists(map);
    return model;
}

OrderedJson toJson(const AllDataExportImportModel& model)
{
    OrderedJson map = OrderedJson::object();
    forEachAllDataKey(model, [&map](const char* key, const auto& member) { map[key] = jsonOf(member); });
    return map;
}

const std::string& fileOf(std::string_view text)
{
    static QTemporaryDir folder;
    static const std::string path = folder.filePath("all-data.txt").toStdString();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closed before the check, so a failure to flush the last bytes also shows in the stream's
    // state.
    file.close();
    if (!file)
        throw std::runtime_error("the test could not write " + path);
    return path;
}

AllDataExportImportModel readText(std::string_view text)
{
    return readAllDataFile(fileOf(text));
}

std::optional<AllDataExportImportModel> fromFile(const std::string& path)
{
    try {
        return readAllDataFile(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<AllDataExportImportModel> fromText(std::string_view text)
{
    // The file is written outside fromFile's try block, so failing to write it still throws
    // instead of looking like a refused document.
    return fromFile(fileOf(text));
}

std::string textOf(const AllDataExportImportModel& model)
{
    // The second argument grows with the two lists: 3 and 2 entries give 5 * 1024 + 4096 = 9216.
    AllDataTextWriter writer({}, 1024 * (model.baplieData.size() + model.tempReportData.size()) + 4096);
    forEachAllDataKey(model, [&writer](const char* key, const auto& member) { writer.value(key, member); });
    writer.finish();
    return std::move(writer.text());
}

} // namespace all_data_reference
