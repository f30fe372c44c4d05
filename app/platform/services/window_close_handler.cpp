#include "platform/services/window_close_handler.h"

#include "engine/method_channel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPromise>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace {

struct State {
    WindowCloseHandler::Handler handler;
    bool asking = false;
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

// Every install listens anew: the plug-in keeps one listener and takes the newest, so a plug-in
// registered after the first install (or in place of one that went) still reaches the handler.
void startListening()
{
    engine::EventChannel("vantrel/window_close/events").listen([](const engine::Json& event) {
        if (event.is_object() && event.value("event", "") == "onWindowClose")
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] { WindowCloseHandler::handleCloseRequest(); });
    });
    engine::MethodChannel("vantrel/window_close").invokeMethod("init").onFailed([](const std::exception& e) {
        qWarning() << "window close interception unavailable:" << e.what();
        return engine::Json();
    });
}

} // namespace

void WindowCloseHandler::install(Handler handler)
{
    state().handler = std::move(handler);
    startListening();
}

void WindowCloseHandler::handleCloseRequest()
{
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
    answer
        .then(QCoreApplication::instance(),
            [](bool mayClose) {
                if (!mayClose) {
                    answered();
                    return;
                }
                state().asking = false;
                // The window closes: what waited for the question ends without going on.
                state().waiting.clear();
                closeWindow();
            })
        .onFailed(QCoreApplication::instance(), [](const std::exception& e) {
            qWarning() << "window close handler failed:" << e.what();
            answered();
        });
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
