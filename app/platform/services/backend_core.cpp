/*
 * Sends one start call over a method channel and drops the reply's value, leaving only completion
 * or failure.
 */
#include "platform/services/backend_core.h"

#include "engine/method_channel.h"

#include <nlohmann/json.hpp>

QFuture<void> BackendCore::initialize()
{
    return engine::MethodChannel("vantrel/firebase_core")
        .invokeMethod("initializeCore", engine::Json::object())
        .then([](const engine::Json&) {});
}
