/*
 * Converts plain JSON to and from typed values, which are objects whose single key names the type.
 * In each direction the value function and the fields function call each other, which carries the
 * conversion through nested maps, while arrays recurse item by item. The round trip can lose the
 * type: a timestamp decodes to its bare content, and when that is text it encodes again as a
 * string.
 */
#include "plugins/cloud_firestore/firestore_values.h"

#include <stdexcept>

namespace firestore_values {

using Json = nlohmann::ordered_json;

Json encode(const Json& value)
{
    if (value.is_null())
        return { { "nullValue", nullptr } };
    if (value.is_boolean())
        return { { "booleanValue", value.get<bool>() } };
    // Integers travel as decimal text, so 5 becomes "5"; this test must stay apart from the float
    // one, which keeps a JSON number.
    if (value.is_number_integer())
        return { { "integerValue", std::to_string(value.get<int64_t>()) } };
    if (value.is_number_float())
        return { { "doubleValue", value.get<double>() } };
    if (value.is_string())
        return { { "stringValue", value } };
    if (value.is_array()) {
        Json values = Json::array();
        for (const auto& item : value)
            values.push_back(encode(item));
        return { { "arrayValue", { { "values", values } } } };
    }
    return { { "mapValue", { { "fields", encodeFields(value) } } } };
}

Json encodeFields(const Json& object)
{
    Json fields = Json::object();
    for (const auto& [key, value] : object.items())
        fields[key] = encode(value);
    return fields;
}

Json decode(const Json& value)
{
    if (!value.is_object() || value.empty())
        return nullptr;
    // Only the first key is read; further keys are ignored.
    const auto first = value.begin();
    const std::string kind = first.key();
    const Json& content = first.value();
    if (kind == "stringValue" || kind == "booleanValue" || kind == "doubleValue" || kind == "timestampValue"
        || kind == "referenceValue" || kind == "bytesValue")
        return content;
    // The text "5" becomes the number 5. Text that does not parse or overflows is returned
    // unchanged.
    if (kind == "integerValue") {
        try {
            return content.is_string() ? Json(std::stoll(content.get<std::string>())) : content;
        } catch (const std::exception&) {
            return content;
        }
    }
    if (kind == "arrayValue") {
        Json items = Json::array();
        // An array value without "values" decodes to an empty array.
        if (content.is_object() && content.contains("values"))
            for (const auto& item : content["values"])
                items.push_back(decode(item));
        return items;
    }
    if (kind == "mapValue")
        return decodeFields(content.is_object() ? content.value("fields", Json::object()) : Json::object());
    if (kind == "geoPointValue")
        return content;
    // An unknown type decodes to null.
    return nullptr;
}

Json decodeFields(const Json& fields)
{
    Json object = Json::object();
    if (!fields.is_object())
        return object;
    for (const auto& [key, value] : fields.items())
        object[key] = decode(value);
    return object;
}

} // namespace firestore_values
