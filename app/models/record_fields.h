#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

// Records are structs of optional fields with a static `fields()` tuple naming each stored key.
// `recordFromJson` accepts only values of the field's own kind (5, 5.0 and "5" are three kinds);
// `recordToJson` writes every key in the tuple's order, absent fields as null.

using OrderedJson = nlohmann::ordered_json;

class RecordTypeError : public std::runtime_error {
public:
    RecordTypeError(const std::string& key, const std::string& expected, const std::string& found)
        : std::runtime_error("type '" + found + "' is not a subtype of type '" + expected + "' for key '" + key + "'")
        , key_(key)
        , expected_(expected)
        , found_(found)
    {
    }

    // The parts of the text, for a message in the reader's words: the key ("" for the value itself),
    // the kind it takes ("String?", "Map<String, dynamic>", ...) and the kind it holds ("int", "Null", ...).
    const std::string& key() const { return key_; }
    const std::string& expected() const { return expected_; }
    const std::string& found() const { return found_; }

private:
    std::string key_;
    std::string expected_;
    std::string found_;
};

template <class Record, class Value>
struct RecordField {
    const char* key;
    std::optional<Value> Record::*member;
};

template <class Record, class Value>
constexpr RecordField<Record, Value> field(const char* key, std::optional<Value> Record::*member)
{
    return { key, member };
}

namespace record_detail {

inline const char* kindName(const OrderedJson& value)
{
    if (value.is_string())
        return "String";
    if (value.is_boolean())
        return "bool";
    if (value.is_number_integer())
        return "int";
    if (value.is_number_float())
        return "double";
    if (value.is_array())
        return "List";
    if (value.is_object())
        return "Map";
    return "Null";
}

template <class Value>
std::optional<Value> read(const OrderedJson& map, const char* key)
{
    auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return std::nullopt;
    const OrderedJson& value = *it;
    if constexpr (std::is_same_v<Value, std::string>) {
        if (value.is_string())
            return value.get<std::string>();
        throw RecordTypeError(key, "String?", kindName(value));
    } else if constexpr (std::is_same_v<Value, bool>) {
        if (value.is_boolean())
            return value.get<bool>();
        throw RecordTypeError(key, "bool?", kindName(value));
    } else if constexpr (std::is_same_v<Value, int64_t>) {
        if (value.is_number_integer()) {
            if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX))
                throw RecordTypeError(key, "int?", "BigInt");
            return value.get<int64_t>();
        }
        throw RecordTypeError(key, "int?", kindName(value));
    } else if constexpr (std::is_same_v<Value, double>) {
        if (value.is_number_float())
            return value.get<double>();
        throw RecordTypeError(key, "double?", kindName(value));
    } else {
        static_assert(sizeof(Value) == 0, "unsupported record field kind");
    }
}

} // namespace record_detail

template <class Record>
Record recordFromJson(const OrderedJson& map, Record record = {})
{
    if (!map.is_object())
        throw RecordTypeError("", "Map<String, dynamic>", record_detail::kindName(map));
    std::apply([&](const auto&... f) { ((record.*(f.member) = record_detail::read<typename std::decay_t<decltype(record.*(f.member))>::value_type>(map, f.key)), ...); },
        Record::fields());
    return record;
}

template <class Record>
OrderedJson recordToJson(const Record& record)
{
    OrderedJson map = OrderedJson::object();
    std::apply(
        [&](const auto&... f) {
            ((map[f.key] = (record.*(f.member)) ? OrderedJson(*(record.*(f.member))) : OrderedJson(nullptr)), ...);
        },
        Record::fields());
    return map;
}

// Every key of a record, in order: the column list of its table.
template <class Record>
std::vector<std::string> recordKeys()
{
    std::vector<std::string> keys;
    std::apply([&](const auto&... f) { (keys.emplace_back(f.key), ...); }, Record::fields());
    return keys;
}

// The common members of a record: `R::fromJson(map)` and `r.toJson()`.
#define RECORD_CONVERSIONS(Record)                                                                                     \
    static Record fromJson(const OrderedJson& map) { return recordFromJson<Record>(map); }                          \
    OrderedJson toJson() const { return recordToJson(*this); }
