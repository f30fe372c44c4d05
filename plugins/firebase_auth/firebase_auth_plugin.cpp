/*
 * Answers account method calls and publishes the signed-in account as an event stream. A call
 * takes the current backend, packs its work into a job and hands it to channel_reply, which runs
 * it on the store worker or the network pool, announces the state if the call may have changed it,
 * and then replies. The backend is hosted or local as BackendApp has chosen, and is built anew at
 * each initialisation. Backend and event sink are shared state behind one mutex, held just long
 * enough to copy or replace them.
 */
#include "plugins/firebase_auth/firebase_auth_plugin.h"

#include "engine/method_call.h"
#include "engine/method_channel.h"
#include "plugins/firebase_auth/local_auth_backend.h"
#include "plugins/firebase_auth/rest_auth_backend.h"
#include "plugins/firebase_core/backend_app.h"
#include "plugins/firebase_core/channel_reply.h"

#include "platform_base/store_worker.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>
#include <mutex>

namespace {

using Json = engine::Json;

struct PluginState {
    std::mutex mutex;
    std::shared_ptr<AuthBackend> backend;
    engine::EventSink sink;
};

PluginState& state()
{
    static PluginState plugin;
    return plugin;
}

// Hands out a copy of the pointer, so a job that captured it keeps its backend alive even when
// rebuildBackend swaps in another one meanwhile. Null until the app is initialised.
std::shared_ptr<AuthBackend> backend()
{
    std::lock_guard lock(state().mutex);
    return state().backend;
}

Json accountJson(const std::optional<AuthAccount>& account)
{
    return account ? account->toJson() : Json();
}

// Runs on the UI thread, after the state may have changed.
void announceState()
{
    // Both are copied under the lock and used after its release: the mutex is not recursive, so a
    // sink that led back into this state while it was held would deadlock.
    engine::EventSink sink;
    std::shared_ptr<AuthBackend> current;
    {
        std::lock_guard lock(state().mutex);
        sink = state().sink;
        current = state().backend;
    }
    if (sink)
        sink(current ? accountJson(current->currentUser()) : Json());
}

// Runs as a BackendApp listener, and once from registration if the app was initialised earlier.
// The backend is built before the lock is taken, because its constructor reads the session file.
void rebuildBackend()
{
    BackendApp& app = BackendApp::instance();
    std::shared_ptr<AuthBackend> created;
    if (app.kind() == BackendApp::Kind::Hosted)
        created = std::make_shared<RestAuthBackend>(app.hosted(), app.dataFolder());
    else
        created = std::make_shared<LocalAuthBackend>(app.localStore(), app.dataFolder());
    // The same object serves as the identity for other clients of BackendApp, so both see one
    // session.
    app.setIdentity(created);
    std::lock_guard lock(state().mutex);
    state().backend = created;
}

std::string text(const Json& arguments, const char* key)
{
    // The order of the tests matters: contains must come before the const operator[], which may
    // not be used with an absent key. An "email" sent as a number fails just like a missing one.
    if (!arguments.is_object() || !arguments.contains(key) || !arguments[key].is_string())
        throw ClientFailure("invalid-argument", std::string("missing text argument ") + key);
    return arguments[key].get<std::string>();
}

// Settings are optional: absent ones become null, which is passed on to the backend rather than
// refused.
Json settings(const Json& arguments)
{
    return arguments.is_object() ? arguments.value("actionCodeSettings", Json()) : Json();
}

void handle(const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result)
{
    // One backend is used for the whole call, even if the app is initialised again while the job
    // is waiting.
    auto current = backend();
    if (!current) {
        result->error("client/no-app", "the backend is not initialised");
        return;
    }
    // Answered at once from the remembered account, without a job and without announcing anything.
    if (call.method == "currentUser") {
        result->success(accountJson(current->currentUser()));
        return;
    }

    channel_reply::Job job;
    bool changesState = true;
    const Json& arguments = call.arguments;
    if (call.method == "createUserWithEmailAndPassword") {
        // The captures are evaluated here, not when the job runs, so a missing argument throws
        // before anything is queued and serveChannel turns it into "client/invalid-argument". They
        // are copies because the job may outlive the call.
        job = [current, email = text(arguments, "email"), password = text(arguments, "password")] {
            return current->signUp(email, password).toJson();
        };
    } else if (call.method == "signInWithEmailAndPassword") {
        job = [current, email = text(arguments, "email"), password = text(arguments, "password")] {
            return current->signIn(email, password).toJson();
        };
    } else if (call.method == "signOut") {
        job = [current] {
            current->signOut();
            return Json();
        };
    } else if (call.method == "reload") {
        job = [current] { return accountJson(current->reload()); };
    } else if (call.method == "delete") {
        job = [current] {
            current->deleteUser();
            return Json();
        };
    } else if (call.method == "sendEmailVerification") {
        // Sending a mail leaves the signed-in account as it is, so listeners are not told.
        changesState = false;
        job = [current, actionCodeSettings = settings(arguments)] {
            current->sendEmailVerification(actionCodeSettings);
            return Json();
        };
    } else if (call.method == "sendPasswordResetEmail") {
        changesState = false;
        job = [current, email = text(arguments, "email"), actionCodeSettings = settings(arguments)] {
            current->sendPasswordResetEmail(email, actionCodeSettings);
            return Json();
        };
    } else {
        result->notImplemented();
        return;
    }

    // A refusal may also have signed the account out (a deleted account on reload), so the state is
    // announced whatever the outcome.
    std::function<void()> announce = changesState ? announceState : std::function<void()>();
    // The announcement goes in as the step before the answer, so listeners hear of the new state
    // before the caller gets its reply.
    channel_reply::run(current->usesStoreWorker(), std::move(job), result, "auth/", announce);
}

} // namespace

void FirebaseAuthPluginRegisterWithRegistrar(engine::PluginRegistrar&)
{
    static std::once_flag listening;
    // BackendApp keeps its listeners for good, so a second registration must not add this one
    // again.
    std::call_once(listening, [] { BackendApp::instance().onInitialized(rebuildBackend); });
    // An initialisation that came before the listener was added is not reported to it, so the
    // backend is built here. An existing backend is kept.
    if (BackendApp::instance().kind() != BackendApp::Kind::None && !backend())
        rebuildBackend();

    channel_reply::serveChannel("vantrel/firebase_auth", handle);
    engine::EventChannel("vantrel/firebase_auth/state")
        .setStreamHandler(engine::StreamHandler { [](engine::EventSink sink) {
                                                     {
                                                         // This inner scope must end before announceState,
                                                         // which locks the same mutex.
                                                         std::lock_guard lock(state().mutex);
                                                         state().sink = sink;
                                                     }
                                                     announceState();
                                                 },
            [] {
                std::lock_guard lock(state().mutex);
                // With an empty sink announceState sends nothing.
                state().sink = nullptr;
            } });
}
