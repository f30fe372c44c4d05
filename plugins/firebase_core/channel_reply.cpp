/*
 * Runs backend jobs away from the UI thread and brings their results back as channel replies. Both
 * routes, store worker and network pool, wrap the job in runGuarded, which turns its return value
 * or exception into an Outcome, and finish in answerOnUiThread, which runs the optional extra step
 * and then replies. serveChannel covers the part before a job exists, answering exceptions thrown
 * by the handler itself.
 */
#include "plugins/firebase_core/channel_reply.h"

#include "platform_base/store_worker.h"
#include "plugins/firebase_core/http_client.h"
#include "plugins/firebase_core/network_pool.h"
#include "plugins/firebase_core/service_refusal.h"

#include <QCoreApplication>
#include <QPromise>
#include <memory>

namespace channel_reply {

namespace {

// Lets no exception of the job through: a future that held one would skip the continuation in
// answerOnUiThread, and the caller would get no reply. The specific types come before
// std::exception so that they keep their own codes.
Outcome runGuarded(const Job& job, const std::string& refusalPrefix)
{
    try {
        return { true, job(), {}, {} };
    } catch (const ServiceRefusal& refusal) {
        // With the prefix "auth/", a refusal USER_NOT_FOUND becomes "auth/USER_NOT_FOUND". The
        // other failures ignore the prefix and use "client/".
        return { false, nullptr, refusalPrefix + refusal.code(), refusal.what() };
    } catch (const ClientFailure& failure) {
        return { false, nullptr, "client/" + failure.code(), failure.what() };
    } catch (const HttpTransportError& error) {
        qWarning("the account service could not be reached: %s", error.what());
        return { false, nullptr, "client/network-request-failed",
            "The account service could not be reached: " + error.reason() };
    } catch (const std::exception& error) {
        return { false, nullptr, "client/internal-error", error.what() };
    } catch (...) {
        return { false, nullptr, "client/internal-error", "unknown failure" };
    }
}

void answerOnUiThread(
    QFuture<Outcome> future, std::shared_ptr<engine::MethodResult> result, std::function<void()> beforeAnswer)
{
    // Naming the application object as context makes the continuation run in its thread, whichever
    // thread finished the job.
    future.then(QCoreApplication::instance(), [result, beforeAnswer](const Outcome& outcome) {
        if (beforeAnswer) {
            try {
                // Runs after failures as well as successes. An exception from it is only logged,
                // so the reply below is still sent.
                beforeAnswer();
            } catch (const std::exception& e) {
                qWarning("after a backend call: %s", e.what());
            }
        }
        if (outcome.ok)
            result->success(outcome.value);
        else
            result->error(outcome.code, outcome.message);
    });
}

} // namespace

void runOnNetwork(Job job, std::shared_ptr<engine::MethodResult> result, std::string refusalPrefix,
    std::function<void()> beforeAnswer)
{
    // Shared because a QPromise cannot be copied and two places may need it: the pooled job, or
    // the branch below when the pool does not take the job.
    auto promise = std::make_shared<QPromise<Outcome>>();
    promise->start();
    QFuture<Outcome> outcome = promise->future();
    const bool started = NetworkPool::instance().start([promise, job = std::move(job), refusalPrefix] {
        // The result must be added before finish, since a finished promise accepts no more.
        promise->addResult(runGuarded(job, refusalPrefix));
        promise->finish();
    });
    // Nobody else would complete the promise in this case, so it is finished here with a network
    // failure and the caller still gets a reply.
    if (!started) {
        promise->addResult(Outcome { false, nullptr, "client/network-request-failed",
            "The account service could not be reached: Vantrel is ending" });
        promise->finish();
    }
    answerOnUiThread(std::move(outcome), std::move(result), std::move(beforeAnswer));
}

void runOnStoreWorker(Job job, std::shared_ptr<engine::MethodResult> result, std::string refusalPrefix,
    std::function<void()> beforeAnswer)
{
    answerOnUiThread(
        StoreWorker::instance().run([job = std::move(job), refusalPrefix] { return runGuarded(job, refusalPrefix); }),
        std::move(result), std::move(beforeAnswer));
}

void run(bool onStoreWorker, Job job, std::shared_ptr<engine::MethodResult> result, std::string refusalPrefix,
    std::function<void()> beforeAnswer)
{
    if (onStoreWorker)
        runOnStoreWorker(std::move(job), std::move(result), std::move(refusalPrefix), std::move(beforeAnswer));
    else
        runOnNetwork(std::move(job), std::move(result), std::move(refusalPrefix), std::move(beforeAnswer));
}

// Installs the handler with a guard around its synchronous part. An argument check that throws
// ClientFailure "invalid-argument" is answered as "client/invalid-argument". The handler must not
// throw after it has replied or queued a job, or the same result would be answered twice.
void serveChannel(std::string name, engine::MethodCallHandler handler)
{
    engine::MethodChannel(std::move(name))
        .setMethodCallHandler([handler = std::move(handler)](
                                  const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
            try {
                handler(call, result);
            } catch (const ClientFailure& failure) {
                result->error("client/" + failure.code(), failure.what());
            } catch (const std::exception& e) {
                result->error("client/internal-error", e.what());
            }
        });
}

} // namespace channel_reply
