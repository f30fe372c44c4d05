/*
 * Serves document calls from a method channel by turning each into a job against the current
 * backend. The handler takes a snapshot of that backend, checks and copies the arguments, and
 * passes the job on with the result object to answer through. The backend is a process-wide
 * pointer behind a mutex, built for the hosted service or the local store according to the app's
 * kind, and replaced whenever the app reports that it is initialised. A call that arrives before
 * the first backend exists is answered with an error.
 */
#include "plugins/cloud_firestore/cloud_firestore_plugin.h"

#include "engine/method_call.h"
#include "engine/method_channel.h"
#include "platform_base/store_worker.h"
#include "plugins/cloud_firestore/local_document_backend.h"
#include "plugins/cloud_firestore/rest_document_backend.h"
#include "plugins/firebase_core/backend_app.h"
#include "plugins/firebase_core/channel_reply.h"

#include <QtConcurrent/QtConcurrentRun>
#include <mutex>

namespace {

using Json = engine::Json;

// The identity is looked up at each call: the auth plug-in sets it when the backend is chosen.
class CurrentIdentity final : public SignedInIdentity {
public:
    std::optional<std::string> uid() const override
    {
        // No identity and an identity without a uid both come out as nullopt, so callers need not
        // tell them apart.
        auto identity = BackendApp::instance().identity();
        return identity ? identity->uid() : std::nullopt;
    }
    std::string idToken() override
    {
        auto identity = BackendApp::instance().identity();
        // Unlike uid(), a missing identity is an error here, since there is no token to return.
        if (!identity)
            throw ClientFailure("no-current-user", "no account is signed in");
        return identity->idToken();
    }
};

std::mutex backendMutex;
std::shared_ptr<DocumentBackend> currentBackend;

// Returns a shared copy, so a caller's backend stays alive even if rebuildBackend replaces it in
// the middle of a job.
std::shared_ptr<DocumentBackend> backend()
{
    std::lock_guard lock(backendMutex);
    return currentBackend;
}

void rebuildBackend()
{
    BackendApp& app = BackendApp::instance();
    auto identity = std::make_shared<CurrentIdentity>();
    std::shared_ptr<DocumentBackend> created;
    if (app.kind() == BackendApp::Kind::Hosted)
        created = std::make_shared<RestDocumentBackend>(app.hosted(), identity);
    else
        created = std::make_shared<LocalDocumentBackend>(app.localStore(), identity);
    // The new backend is complete before the lock is taken, so backend() sees either the old
    // pointer or the finished new one.
    std::lock_guard lock(backendMutex);
    currentBackend = created;
}

// Collection and document ids are single path segments: a "/" would reach another document.
std::string segment(const Json& arguments, const char* key)
{
    if (!arguments.is_object() || !arguments.contains(key) || !arguments[key].is_string())
        throw ClientFailure("invalid-argument", std::string("missing text argument ") + key);
    std::string value = arguments[key].get<std::string>();
    // Dots are refused only as the whole id: ".." throws, while "a..b" passes.
    if (value.empty() || value == "." || value == ".." || value.find('/') != std::string::npos)
        throw ClientFailure("invalid-argument", std::string("not a valid ") + key + ": " + value);
    return value;
}

Json object(const Json& arguments, const char* key)
{
    if (!arguments.is_object() || !arguments.contains(key) || !arguments[key].is_object())
        throw ClientFailure("invalid-argument", std::string("missing object argument ") + key);
    return arguments[key];
}

void handle(const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result)
{
    auto current = backend();
    if (!current) {
        result->error("client/no-app", "the backend is not initialised");
        return;
    }
    const Json& arguments = call.arguments;
    channel_reply::Job job;
    if (call.method == "set") {
        // The captures are evaluated here, so a bad argument throws before the job is handed over.
        // They are copies, and the job does not depend on the call object still existing when it
        // runs.
        job = [current, collection = segment(arguments, "collection"), id = segment(arguments, "id"),
                  data = object(arguments, "data")] {
            current->set(collection, id, data);
            return Json();
        };
    } else if (call.method == "update") {
        job = [current, collection = segment(arguments, "collection"), id = segment(arguments, "id"),
                  data = object(arguments, "data")] {
            current->update(collection, id, data);
            return Json();
        };
    } else if (call.method == "get") {
        job = [current, collection = segment(arguments, "collection"), id = segment(arguments, "id")] {
            auto data = current->get(collection, id);
            // A missing document is a normal answer, not a failure: "exists" is false and "data"
            // is null.
            return Json { { "id", id }, { "exists", data.has_value() }, { "data", data ? *data : Json() } };
        };
    } else if (call.method == "query") {
        // The value may be of any JSON type, null included; only its absence is refused.
        if (!arguments.is_object() || !arguments.contains("field") || !arguments["field"].is_string()
            || !arguments.contains("value"))
            throw ClientFailure("invalid-argument", "query needs a field and a value");
        job = [current, collection = segment(arguments, "collection"), field = arguments["field"].get<std::string>(),
                  value = arguments["value"]] {
            Json documents = Json::array();
            for (auto& [id, data] : current->queryEqual(collection, field, value))
                documents.push_back({ { "id", id }, { "data", data } });
            return documents;
        };
    } else if (call.method == "delete") {
        job = [current, collection = segment(arguments, "collection"), id = segment(arguments, "id")] {
            current->remove(collection, id);
            return Json();
        };
    } else {
        result->notImplemented();
        return;
    }
    // The backend itself says whether its work belongs on the store worker.
    channel_reply::run(current->usesStoreWorker(), std::move(job), result, "firestore/");
}

} // namespace

void CloudFirestorePluginRegisterWithRegistrar(engine::PluginRegistrar&)
{
    // The listener is added once per process, however often the plug-in is registered.
    static std::once_flag listening;
    std::call_once(listening, [] { BackendApp::instance().onInitialized(rebuildBackend); });
    // If a kind was already chosen before this registration, the backend is built now. An existing
    // one is kept.
    if (BackendApp::instance().kind() != BackendApp::Kind::None && !backend())
        rebuildBackend();

    channel_reply::serveChannel("vantrel/cloud_firestore", handle);
}
