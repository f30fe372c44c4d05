#pragma once

#include <nlohmann/json.hpp>

// The hosted database's typed values ({"stringValue": ...}, {"integerValue": "5"}, ...) to and from
// plain JSON values.
namespace firestore_values {

nlohmann::ordered_json encodeFields(const nlohmann::ordered_json& object);
nlohmann::ordered_json encode(const nlohmann::ordered_json& value);
nlohmann::ordered_json decodeFields(const nlohmann::ordered_json& fields);
nlohmann::ordered_json decode(const nlohmann::ordered_json& value);

} // namespace firestore_values
