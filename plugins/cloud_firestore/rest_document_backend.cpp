/*
 * Turns document calls into HTTP requests and their JSON answers back into plain documents. Each
 * operation builds a URL from documentsUrl or documentUrl, encodes its values with
 * firestore_values and goes through send, which adds the ID token and turns error answers into
 * exceptions. An operation therefore continues only on a 2xx status, or on a 404 where it asked to
 * see one. Nothing is kept between calls apart from the options and the shared identity.
 */
#include "plugins/cloud_firestore/rest_document_backend.h"

#include "plugins/cloud_firestore/firestore_values.h"
#include "plugins/firebase_core/http_client.h"
#include "plugins/firebase_core/service_refusal.h"

namespace {

using Json = nlohmann::ordered_json;

// Field paths other than plain identifiers are quoted with back-ticks, as the field-path syntax asks.
std::string fieldPath(const std::string& field)
{
    // An empty name or one starting with a digit is quoted too: "age2" stays as it is, "2age" does
    // not.
    bool plain = !field.empty() && !(field[0] >= '0' && field[0] <= '9');
    for (char c : field)
        plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
    if (plain)
        return field;
    std::string quoted = "`";
    for (char c : field) {
        // A back-tick would end the quoted name early and a backslash would start an escape, so
        // both get a backslash in front.
        if (c == '`' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "`";
}

std::string lastSegment(const std::string& name)
{
    // A result's name is a full path: one ending in "/documents/users/u1" gives "u1". A name
    // without a slash is returned whole.
    auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

} // namespace

RestDocumentBackend::RestDocumentBackend(HostedOptions options, std::shared_ptr<SignedInIdentity> identity)
    : options_(std::move(options))
    , identity_(std::move(identity))
{
}

std::string RestDocumentBackend::documentsUrl() const
{
    return options_.firestoreUrl + "/projects/" + HttpClient::escape(options_.projectId)
        + "/databases/(default)/documents";
}

std::string RestDocumentBackend::documentUrl(const std::string& collection, const std::string& id) const
{
    return documentsUrl() + "/" + HttpClient::escape(collection) + "/" + HttpClient::escape(id);
}

RestDocumentBackend::Answer RestDocumentBackend::send(
    const std::string& method, const std::string& url, const Json* body, bool notFoundIsAnswer)
{
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.headers["Content-Type"] = "application/json";
    // Without a signed-in account the request still goes out, only without the header, and the
    // service decides.
    if (identity_ && identity_->uid())
        request.headers["Authorization"] = "Bearer " + identity_->idToken();
    if (body)
        request.body = body->dump();
    HttpResponse response = HttpClient::send(request);
    // With exceptions turned off, a body that is not JSON gives a discarded value, so the status
    // can still be judged below.
    Json answer = Json::parse(response.body, nullptr, false);
    if (response.status >= 200 && response.status < 300)
        return { response.status, answer.is_discarded() ? Json() : answer };
    // Checked before the error body is read, since a missing document would otherwise be thrown as
    // a refusal.
    if (response.status == 404 && notFoundIsAnswer)
        return { response.status, Json() };
    // Errors carry {"error": {"status": "NOT_FOUND", "message": "..."}} (or a list of such).
    const Json& error = answer.is_array() && !answer.empty() ? answer[0] : answer;
    if (error.is_object() && error.contains("error") && error["error"].is_object()) {
        const Json& detail = error["error"];
        // Without a status text a 503 becomes "HTTP_503", and that code also stands in for a
        // missing message.
        std::string status = detail.value("status", std::string("HTTP_") + std::to_string(response.status));
        throw ServiceRefusal(status, detail.value("message", status));
    }
    throw std::runtime_error("unexpected answer from the database (HTTP " + std::to_string(response.status) + ")");
}

void RestDocumentBackend::set(const std::string& collection, const std::string& id, const Json& data)
{
    // With no update mask the PATCH replaces the whole document, or creates it when there is none.
    const Json body { { "fields", firestore_values::encodeFields(data) } };
    send("PATCH", documentUrl(collection, id), &body);
}

void RestDocumentBackend::update(const std::string& collection, const std::string& id, const Json& fields)
{
    // The precondition makes the service refuse to create a missing document, and the mask limits
    // the write to the named fields, leaving the others as they were.
    std::string url = documentUrl(collection, id) + "?currentDocument.exists=true";
    // A key is quoted first and URL-escaped second. A key containing a dot is thus one field name,
    // not a path into a nested map.
    for (const auto& [key, value] : fields.items())
        url += "&updateMask.fieldPaths=" + HttpClient::escape(fieldPath(key));
    const Json body { { "fields", firestore_values::encodeFields(fields) } };
    send("PATCH", url, &body);
}

std::optional<Json> RestDocumentBackend::get(const std::string& collection, const std::string& id)
{
    Answer answer = send("GET", documentUrl(collection, id), nullptr, true);
    if (answer.status == 404)
        return std::nullopt;
    // A document without fields may come back with no "fields" member; it becomes an empty object,
    // distinct from the nullopt of a missing document.
    return firestore_values::decodeFields(
        answer.body.is_object() ? answer.body.value("fields", Json::object()) : Json::object());
}

DocumentBackend::Found RestDocumentBackend::queryEqual(
    const std::string& collection, const std::string& field, const Json& value)
{
    // Nested pairs become JSON objects here; "from" needs the explicit Json::array because the
    // service expects a list of collections.
    const Json body { { "structuredQuery",
        { { "from", Json::array({ { { "collectionId", collection } } }) },
            { "where",
                { { "fieldFilter",
                    { { "field", { { "fieldPath", fieldPath(field) } } }, { "op", "EQUAL" },
                        { "value", firestore_values::encode(value) } } } } } } } };
    Answer answer = send("POST", documentsUrl() + ":runQuery", &body);
    Found found;
    if (!answer.body.is_array())
        return found;
    for (const auto& item : answer.body) {
        // The answer is a list in which an entry may carry no document, as when nothing matched,
        // so such entries are skipped.
        if (!item.is_object() || !item.contains("document") || !item["document"].is_object())
            continue;
        const Json& document = item["document"];
        found.emplace_back(lastSegment(document.value("name", std::string())),
            firestore_values::decodeFields(document.value("fields", Json::object())));
    }
    return found;
}

void RestDocumentBackend::remove(const std::string& collection, const std::string& id)
{
    send("DELETE", documentUrl(collection, id), nullptr);
}
