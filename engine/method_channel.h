#pragma once

#include "engine/engine_export.h"

#include <QFuture>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>

namespace engine {

using Json = nlohmann::ordered_json;

// One call as a plug-in's handler receives it (`engine/method_call.h`); only the handlers read its arguments,
// so the channel's users need not parse the whole JSON library.
struct MethodCall;

// The error a plug-in answers with; the caller's future fails with it.
class ENGINE_EXPORT PlatformException : public std::runtime_error {
public:
    PlatformException(std::string code, const std::string& message);
    const std::string& code() const { return code_; }

private:
    std::string code_;
};

// A plug-in's answer to one call; the first of success/error/notImplemented counts, later ones are ignored.
class ENGINE_EXPORT MethodResult {
public:
    virtual ~MethodResult() = default;
    // Success without a value (null).
    void success();
    virtual void success(Json value) = 0;
    virtual void error(const std::string& code, const std::string& message) = 0;
    virtual void notImplemented() = 0;
};

using MethodCallHandler = std::function<void(const MethodCall&, std::shared_ptr<MethodResult>)>;

// A named two-way channel between the application and a plug-in.
class ENGINE_EXPORT MethodChannel {
public:
    explicit MethodChannel(std::string name);

    // Plug-in side: one handler per channel name; a later one replaces the earlier. Empty removes it.
    void setMethodCallHandler(MethodCallHandler handler) const;

    // Application side: the answer arrives on the thread that calls the result; a missing handler
    // or an unknown method fails the future with PlatformException("unimplemented").
    QFuture<Json> invokeMethod(const std::string& method) const;
    QFuture<Json> invokeMethod(const std::string& method, Json arguments) const;

private:
    std::string name_;
};

using EventSink = std::function<void(const Json&)>;

struct StreamHandler {
    std::function<void(EventSink)> onListen;
    std::function<void()> onCancel;
};

// A named stream of events from a plug-in to the application (one listener at a time, like the platform's).
class ENGINE_EXPORT EventChannel {
public:
    explicit EventChannel(std::string name);

    void setStreamHandler(StreamHandler handler) const;
    // Starts the stream; events reach `listener` on the thread the plug-in sends them from. Returns false without a handler.
    bool listen(EventSink listener) const;
    void cancel() const;

private:
    std::string name_;
};

} // namespace engine
