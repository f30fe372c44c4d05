#pragma once

#include "engine/method_channel.h"
#include "engine/plugin_registrar.h"
#include "plugins/cloud_firestore/cloud_firestore_plugin.h"
#include "plugins/firebase_auth/firebase_auth_plugin.h"
#include "plugins/firebase_core/firebase_core_plugin.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

// Helpers for tests that drive the backend plug-ins over their channels.
namespace backend_test {

using Json = engine::Json;

inline constexpr const char* authChannel = "vantrel/firebase_auth";

// Spins the event loop (answers arrive on the UI thread) until the future is done; rethrows its failure.
template <class T> T awaitFuture(QFuture<T> future, int timeoutMs = 60000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!future.isFinished()) {
        if (deadline.hasExpired())
            throw std::runtime_error("timed out waiting for an answer");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if constexpr (std::is_void_v<T>)
        future.waitForFinished();
    else
        return future.result();
}

inline void registerPlugins()
{
    engine::PluginRegistrar core(nullptr, "firebase_core");
    FirebaseCorePluginRegisterWithRegistrar(core);
    engine::PluginRegistrar auth(nullptr, "firebase_auth");
    FirebaseAuthPluginRegisterWithRegistrar(auth);
    engine::PluginRegistrar firestore(nullptr, "cloud_firestore");
    CloudFirestorePluginRegisterWithRegistrar(firestore);
}

inline Json call(const char* channel, const std::string& method, Json arguments = nullptr)
{
    return awaitFuture(engine::MethodChannel(channel).invokeMethod(method, std::move(arguments)));
}

// The failure code of a call that must fail ("" when it succeeded).
inline std::string failureCode(
    const char* channel, const std::string& method, Json arguments, std::string* text = nullptr)
{
    try {
        call(channel, method, std::move(arguments));
        return "";
    } catch (const engine::PlatformException& failure) {
        if (text)
            *text = failure.what();
        return failure.code();
    }
}

inline Json initialize(const std::string& dataFolder, Json options = nullptr)
{
    return call("vantrel/firebase_core", "initializeApp", { { "options", options }, { "dataFolder", dataFolder } });
}

} // namespace backend_test
