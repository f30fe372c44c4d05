#include "platform/services/window_close_handler.h"

#include "engine/method_channel.h"

#include <QCoreApplication>
#include <QDebug>
#include <nlohmann/json.hpp>
#include <utility>

namespace {

struct State {
    WindowCloseHandler::Handler handler;
    bool asking = false;
};

State& state()
{
    static State s;
    return s;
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
        state().asking = false;
        return;
    }
    answer
        .then(QCoreApplication::instance(),
            [](bool mayClose) {
                state().asking = false;
                if (mayClose)
                    closeWindow();
            })
        .onFailed(QCoreApplication::instance(), [](const std::exception& e) {
            state().asking = false;
            qWarning() << "window close handler failed:" << e.what();
        });
}

void WindowCloseHandler::closeWindow()
{
    engine::MethodChannel("vantrel/window_close").invokeMethod("closeWindow").onFailed([](const std::exception&) {
        // Without the plug-in nothing holds the close back: quit directly.
        QCoreApplication::quit();
        return engine::Json();
    });
}
