#pragma once

#include <QFuture>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct FirestoreDocument {
    std::string id;
    bool exists = false;
    nlohmann::ordered_json data;
};

// The application side of the database plug-in. Futures finish on the UI thread; failures arrive as
// engine::PlatformException ("firestore/<status>" for the database's refusals).
class FirestoreClient {
public:
    // Creates the document or replaces the whole of it.
    static QFuture<void> set(const std::string& collection, const std::string& id, const nlohmann::ordered_json& data);
    // Replaces the named fields of an existing document; the others stay.
    static QFuture<void> update(
        const std::string& collection, const std::string& id, const nlohmann::ordered_json& fields);
    static QFuture<FirestoreDocument> get(const std::string& collection, const std::string& id);
    static QFuture<std::vector<FirestoreDocument>> whereEqual(
        const std::string& collection, const std::string& field, const nlohmann::ordered_json& value);
    static QFuture<void> remove(const std::string& collection, const std::string& id);
};
