#pragma once

#include "engine/method_channel.h"

#include <QFuture>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

// How the backend plug-ins run a request and answer it: the work runs off the UI thread (network
// requests on a small pool of their own, `NetworkPool`, local SQLite work on the store worker) and the answer is
// given on the UI thread. A ServiceRefusal answers with `refusalPrefix` + its code and the service's
// own text; a failed transport with "client/network-request-failed" and "The account service could not
// be reached: " followed by the short reason (the network library's text goes to the log); anything else with
// "client/internal-error". No exception leaves the handler.
// A failure on our side of the call (no account signed in, no backend chosen); answered with
// "client/" + code, never as a refusal of the service.
class ClientFailure : public std::runtime_error {
public:
    ClientFailure(std::string code, const std::string& message)
        : std::runtime_error(message)
        , code_(std::move(code))
    {
    }
    const std::string& code() const { return code_; }

private:
    std::string code_;
};

namespace channel_reply {

using Job = std::function<engine::Json()>;

// A job's result, classified where it ran: the concurrent runners would hand other exceptions on
// only as an opaque "unhandled exception".
struct Outcome {
    bool ok = false;
    engine::Json value;
    std::string code;
    std::string message;
};

// `beforeAnswer` runs on the UI thread just before the answer, whatever the outcome.
void runOnNetwork(Job job, std::shared_ptr<engine::MethodResult> result, std::string refusalPrefix,
    std::function<void()> beforeAnswer = {});
void runOnStoreWorker(Job job, std::shared_ptr<engine::MethodResult> result, std::string refusalPrefix,
    std::function<void()> beforeAnswer = {});
// runOnStoreWorker for local backends, runOnNetwork otherwise.
void run(bool onStoreWorker, Job job, std::shared_ptr<engine::MethodResult> result, std::string refusalPrefix,
    std::function<void()> beforeAnswer = {});

// Sets `handler` on the channel `name`; a ClientFailure or other exception thrown while it reads the
// call is answered as "client/" + code or "client/internal-error".
void serveChannel(std::string name, engine::MethodCallHandler handler);

} // namespace channel_reply
