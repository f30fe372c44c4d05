/*
 * Connects callers with plug-in handlers inside one process, by channel name. Channel objects hold
 * nothing but their name; the handlers live in two process-wide maps under one mutex, so two
 * channels of the same name reach the same handler. A call copies the handler out under the lock,
 * then runs it unlocked on the caller's thread. Method calls answer through a future, while events
 * go straight to the listener.
 */
#include "engine/method_channel.h"
#include "engine/method_call.h"

#include <QPromise>
#include <map>
#include <mutex>

namespace engine {

namespace {

std::mutex registryMutex;

// Built on first use, so a channel may register during static initialisation.
std::map<std::string, MethodCallHandler>& methodHandlers()
{
    static std::map<std::string, MethodCallHandler> handlers;
    return handlers;
}

std::map<std::string, StreamHandler>& streamHandlers()
{
    static std::map<std::string, StreamHandler> handlers;
    return handlers;
}

// Turns a handler's answer into the caller's future. Handlers share ownership, so one may keep it
// and answer later; when the last owner lets go unanswered, the destructor fails the future with
// "no-reply" rather than leaving the caller waiting.
class PromiseResult final : public MethodResult {
public:
    PromiseResult() { promise_.start(); }
    ~PromiseResult() override
    {
        if (!done_)
            error("no-reply", "the plug-in did not answer");
    }

    QFuture<Json> future() { return promise_.future(); }

    void success(Json value) override
    {
        // exchange marks the result as answered and returns the earlier state, so a second answer
        // never touches the finished promise.
        if (std::exchange(done_, true))
            return;
        promise_.addResult(std::move(value));
        promise_.finish();
    }

    void error(const std::string& code, const std::string& message) override
    {
        if (std::exchange(done_, true))
            return;
        promise_.setException(std::make_exception_ptr(PlatformException(code, message)));
        promise_.finish();
    }

    void notImplemented() override { error("unimplemented", "method not implemented"); }

private:
    QPromise<Json> promise_;
    bool done_ = false;
};

} // namespace

PlatformException::PlatformException(std::string code, const std::string& message)
    : std::runtime_error(message)
    , code_(std::move(code))
{
}

MethodChannel::MethodChannel(std::string name)
    : name_(std::move(name))
{
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) const
{
    std::lock_guard lock(registryMutex);
    if (handler)
        methodHandlers()[name_] = std::move(handler);
    else
        methodHandlers().erase(name_);
}

void MethodResult::success()
{
    success(nullptr);
}

QFuture<Json> MethodChannel::invokeMethod(const std::string& method) const
{
    return invokeMethod(method, nullptr);
}

QFuture<Json> MethodChannel::invokeMethod(const std::string& method, Json arguments) const
{
    // Copied so the lock is released before the call: a handler that itself uses a channel would
    // otherwise block on the mutex.
    MethodCallHandler handler;
    {
        std::lock_guard lock(registryMutex);
        auto it = methodHandlers().find(name_);
        if (it != methodHandlers().end())
            handler = it->second;
    }
    auto result = std::make_shared<PromiseResult>();
    QFuture<Json> future = result->future();
    if (!handler) {
        result->notImplemented();
        return future;
    }
    try {
        handler(MethodCall { method, std::move(arguments) }, result);
    } catch (const std::exception& e) {
        // Has no effect if the handler answered before it threw.
        result->error("error", e.what());
    }
    return future;
}

EventChannel::EventChannel(std::string name)
    : name_(std::move(name))
{
}

void EventChannel::setStreamHandler(StreamHandler handler) const
{
    std::lock_guard lock(registryMutex);
    streamHandlers()[name_] = std::move(handler);
}

bool EventChannel::listen(EventSink listener) const
{
    StreamHandler handler;
    {
        std::lock_guard lock(registryMutex);
        auto it = streamHandlers().find(name_);
        // A handler without onListen counts as none.
        if (it == streamHandlers().end() || !it->second.onListen)
            return false;
        handler = it->second;
    }
    handler.onListen(std::move(listener));
    return true;
}

void EventChannel::cancel() const
{
    StreamHandler handler;
    {
        std::lock_guard lock(registryMutex);
        auto it = streamHandlers().find(name_);
        if (it == streamHandlers().end())
            return;
        handler = it->second;
    }
    if (handler.onCancel)
        handler.onCancel();
}

} // namespace engine
