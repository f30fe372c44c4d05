#include "platform/services/window_close_handler.h"

#include "engine/method_channel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPromise>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace {

struct State {
    WindowCloseHandler::Handler handler;
    WindowCloseHandler::Handler endWithoutAsking;
    bool asking = false;
    bool ending = false;
    // Counts the closes: an answer that comes after the window was closed for it closes nothing more.
    int closes = 0;
    std::vector<std::shared_ptr<QPromise<void>>> waiting;
};

State& state()
{
    static State s;
    return s;
}

// The window stays open: what waited for the question goes on.
void answered()
{
    state().asking = false;
    for (const auto& waiting : std::exchange(state().waiting, {}))
        waiting->finish();
}

// The window closes: what waited for the question ends without going on.
void closeForGood()
{
    ++state().closes;
    state().asking = false;
    state().ending = false;
    state().waiting.clear();
    WindowCloseHandler::closeWindow();
}

// Every install listens anew: the plug-in keeps one listener and takes the newest, so a plug-in
// registered after the first install (or in place of one that went) still reaches the handler.
void startListening()
{
    engine::EventChannel("vantrel/window_close/events").listen([](const engine::Json& event) {
        if (!event.is_object())
            return;
        const std::string kind = event.value("event", "");
        if (kind == "onWindowClose")
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] { WindowCloseHandler::handleCloseRequest(); });
        else if (kind == "onEndRequest")
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [reason = event.value("reason", std::string("an end request"))] {
                    WindowCloseHandler::handleEndRequest(reason);
                });
    });
    engine::MethodChannel("vantrel/window_close").invokeMethod("init").onFailed([](const std::exception& e) {
        qWarning() << "window close interception unavailable:" << e.what();
        return engine::Json();
    });
}

} // namespace

void WindowCloseHandler::install(Handler handler, Handler endWithoutAsking)
{
    state().handler = std::move(handler);
    state().endWithoutAsking = std::move(endWithoutAsking);
    startListening();
}

void WindowCloseHandler::handleCloseRequest()
{
    if (state().ending)
        return;
    if (!state().handler) {
        closeWindow();
        return;
    }
    // A second request while the question is open must not stack another question.
    if (std::exchange(state().asking, true))
        return;
    QFuture<bool> answer;
    try {
        answer = state().handler();
    } catch (const std::exception& e) {
        qWarning() << "window close handler failed:" << e.what();
        answered();
        return;
    }
    // An end asked meanwhile closes the window itself once its work is done; so the answer does nothing
    // then, nor after the window was closed for it.
    auto overtaken = [round = state().closes] { return state().ending || state().closes != round; };
    answer
        .then(QCoreApplication::instance(),
            [overtaken](bool mayClose) {
                if (overtaken())
                    return;
                if (!mayClose) {
                    answered();
                    return;
                }
                closeForGood();
            })
        .onFailed(QCoreApplication::instance(), [overtaken](const std::exception& e) {
            if (overtaken())
                return;
            qWarning() << "window close handler failed:" << e.what();
            answered();
        });
}

void WindowCloseHandler::handleEndRequest(const std::string& reason)
{
    if (std::exchange(state().ending, true)) {
        qWarning("Vantrel is ending already: %s ignored", reason.c_str());
        return;
    }
    qInfo("Vantrel ends without asking: %s", reason.c_str());
    const Handler end = state().endWithoutAsking;
    if (!end) {
        closeForGood();
        return;
    }
    QFuture<bool> done;
    try {
        done = end();
    } catch (const std::exception& e) {
        qWarning() << "the end's work failed:" << e.what();
        closeForGood();
        return;
    }
    // Whatever the screen answers, the program ends: nobody is there to answer a question.
    done.then(QCoreApplication::instance(), [](bool) { closeForGood(); })
        .onFailed(QCoreApplication::instance(),
            [](const std::exception& e) {
                qWarning() << "the end's work failed:" << e.what();
                closeForGood();
            })
        .onCanceled(QCoreApplication::instance(), [] { closeForGood(); });
}

QFuture<void> WindowCloseHandler::afterCloseQuestion()
{
    if (!state().asking)
        return QtFuture::makeReadyFuture();
    auto waiting = std::make_shared<QPromise<void>>();
    waiting->start();
    state().waiting.push_back(waiting);
    return waiting->future();
}

void WindowCloseHandler::closeWindow()
{
    engine::MethodChannel("vantrel/window_close").invokeMethod("closeWindow").onFailed([](const std::exception&) {
        // Without the plug-in nothing holds the close back: quit directly.
        QCoreApplication::quit();
        return engine::Json();
    });
}
