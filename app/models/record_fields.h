#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

// Records are structs of optional fields with a static `fields()` tuple naming each stored key. Their JSON
// conversions are declared here and defined in each record's own source (`models/record_json.h`), so a
// source that only holds records does not instantiate them.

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

template <class Record, class Value> struct RecordField {
    const char* key;
    std::optional<Value> Record::*member;
};

template <class Record, class Value>
constexpr RecordField<Record, Value> field(const char* key, std::optional<Value> Record::*member)
{
    return { key, member };
}

// Every key of a record, in order: the column list of its table.
template <class Record> std::vector<std::string> recordKeys()
{
    std::vector<std::string> keys;
    std::apply([&](const auto&... f) { (keys.emplace_back(f.key), ...); }, Record::fields());
    return keys;
}

// The common members of a record: `R::fromJson(map)` and `r.toJson()`, defined by
// DEFINE_RECORD_CONVERSIONS in the record's source.
#define RECORD_CONVERSIONS(Record)                                                                                     \
    static Record fromJson(const OrderedJson& map);                                                                    \
    OrderedJson toJson() const;
