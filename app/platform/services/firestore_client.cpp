/*
 * Turns each database operation into one method-channel request and unpacks the JSON answer. It
 * keeps no state between calls, so requests are independent of each other. Failures pass through
 * unchanged, since no continuation here handles them.
 */
#include "platform/services/firestore_client.h"

#include "engine/method_channel.h"

namespace {

using Json = nlohmann::ordered_json;

QFuture<Json> call(const std::string& method, Json arguments)
{
    return engine::MethodChannel("vantrel/cloud_firestore").invokeMethod(method, std::move(arguments));
}

} // namespace

QFuture<void> FirestoreClient::set(const std::string& collection, const std::string& id, const Json& data)
{
    // The empty continuation drops the answer's value but still lets a failure through to the
    // caller.
    return call("set", { { "collection", collection }, { "id", id }, { "data", data } }).then([](const Json&) {});
}

QFuture<void> FirestoreClient::update(const std::string& collection, const std::string& id, const Json& fields)
{
    return call("update", { { "collection", collection }, { "id", id }, { "data", fields } }).then([](const Json&) {});
}

QFuture<FirestoreDocument> FirestoreClient::get(const std::string& collection, const std::string& id)
{
    return call("get", { { "collection", collection }, { "id", id } }).then([](const Json& answer) {
        // A missing document is an ordinary answer with exists false, not a failure. Data that is
        // absent or not an object becomes an empty object, so callers can look up fields without
        // checking its type first.
        return FirestoreDocument { answer.value("id", std::string()), answer.value("exists", false),
            answer.contains("data") && answer["data"].is_object() ? answer["data"] : Json::object() };
    });
}

QFuture<std::vector<FirestoreDocument>> FirestoreClient::whereEqual(
    const std::string& collection, const std::string& field, const Json& value)
{
    return call("query", { { "collection", collection }, { "field", field }, { "value", value } })
        .then([](const Json& answer) {
            std::vector<FirestoreDocument> documents;
            // An answer that is not an array gives an empty list, the same as no matches. Each
            // item is marked as existing without reading a flag, because a query returns only
            // documents it found.
            if (answer.is_array())
                for (const auto& item : answer)
                    documents.push_back({ item.value("id", std::string()), true,
                        item.contains("data") && item["data"].is_object() ? item["data"] : Json::object() });
            return documents;
        });
}

QFuture<void> FirestoreClient::remove(const std::string& collection, const std::string& id)
{
    return call("delete", { { "collection", collection }, { "id", id } }).then([](const Json&) {});
}
