#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One implementation of the document database, as the application uses it: whole-document set,
// field update, read by id, query by one field equal to a value, delete. Blocking; a rejection is a
// ServiceRefusal with the service's status (NOT_FOUND, PERMISSION_DENIED, ...) and text.
class DocumentBackend {
public:
    using Json = nlohmann::ordered_json;
    using Found = std::vector<std::pair<std::string, Json>>;

    virtual ~DocumentBackend() = default;
    virtual bool usesStoreWorker() const = 0;

    virtual void set(const std::string& collection, const std::string& id, const Json& data) = 0;
    virtual void update(const std::string& collection, const std::string& id, const Json& fields) = 0;
    virtual std::optional<Json> get(const std::string& collection, const std::string& id) = 0;
    virtual Found queryEqual(const std::string& collection, const std::string& field, const Json& value) = 0;
    virtual void remove(const std::string& collection, const std::string& id) = 0;
};
