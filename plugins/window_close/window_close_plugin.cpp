#include "plugins/window_close/window_close_plugin.h"

#include "engine/method_call.h"
#include "engine/method_channel.h"
#include "engine/ui_engine.h"
#include "plugins/window_close/end_signals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QPointer>
#include <QWidget>
#include <string>
#include <utility>

namespace {

// Holds the window's close back and asks the application instead; "closeWindow" lets it through. An end
// asked of the program (a signal, the session's end) goes to the application as "onEndRequest", to end
// without a question; with no application listening, the window closes at once.
class CloseInterceptor final : public QObject {
public:
    bool intercepting = false;
    bool allowClose = false;
    engine::EventSink sink;
    // Set by the first end asked for: the later ones are told in the log and dropped, so none cuts
    // into the work the first one does before the window closes.
    bool ending = false;
    // Set once the application let the window close: a request to quit after that (the last window
    // gone) is the program's own end going on.
    bool closed = false;

    QWidget* targetWindow() const
    {
        engine::UiEngine* engine = engine::UiEngine::current();
        if (engine && engine->view())
            return engine->view()->window();
        return nullptr;
    }

    bool isTarget(QObject* watched) const
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow() || widget->windowType() == Qt::Dialog)
            return false;
        QWidget* target = targetWindow();
        return target ? widget == target : true;
    }

    void endRequested(const std::string& reason)
    {
        if (std::exchange(ending, true)) {
            qWarning("Vantrel is ending already: %s ignored", reason.c_str());
            return;
        }
        if (intercepting && sink) {
            try {
                sink(engine::Json { { "event", "onEndRequest" }, { "reason", reason } });
                return;
            } catch (const std::exception& e) {
                qWarning() << "window close listener failed:" << e.what();
            }
        }
        qInfo("Vantrel ends: %s", reason.c_str());
        closeWindow();
    }

    void closeWindow()
    {
        closed = true;
        allowClose = true;
        QWidget* window = targetWindow();
        if (!window)
            window = QApplication::activeWindow();
        if (window)
            window->close();
        else
            QCoreApplication::quit();
        allowClose = false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close || !intercepting || allowClose || !isTarget(watched))
            return false;
        event->ignore();
        if (sink) {
            try {
                sink(engine::Json { { "event", "onWindowClose" } });
            } catch (const std::exception& e) {
                qWarning() << "window close listener failed:" << e.what();
            }
        }
        return true;
    }
};

CloseInterceptor& interceptor()
{
    static CloseInterceptor* instance = new CloseInterceptor;
    return *instance;
}

// The desktop session's end: its session manager's "die" reaches Qt as a request to quit the application,
// which would close the window and so ask the question. While the application listens, it becomes an
// end without a question instead. (Its request to save comes also for a mere checkpoint of the session,
// so it ends nothing; the stores are on disk at every moment.)
class SessionEndWatch final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Quit || watched != QCoreApplication::instance())
            return false;
        CloseInterceptor& close = interceptor();
        if (!close.intercepting || !close.sink || close.allowClose || close.closed)
            return false;
        close.endRequested("the desktop session ends");
        return true;
    }
};

} // namespace

void WindowClosePluginRegisterWithRegistrar(engine::PluginRegistrar& registrar)
{
    static engine::UiEngine* engine = nullptr;
    engine = registrar.engine();
    // A registration is a new engine: what the last one asked for (the hold, its listener) holds no more,
    // and this engine's "init" installs the hold again.
    CloseInterceptor& last = interceptor();
    if (std::exchange(last.intercepting, false))
        qApp->removeEventFilter(&last);
    last.sink = nullptr;
    last.ending = false;
    last.closed = false;
    end_signals::watch([](int signal) { interceptor().endRequested(end_signals::nameOf(signal)); });
    static QPointer<SessionEndWatch> sessionEnd;
    if (!sessionEnd && QCoreApplication::instance()) {
        sessionEnd = new SessionEndWatch;
        sessionEnd->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(sessionEnd);
    }
    engine::MethodChannel("vantrel/window_close")
        .setMethodCallHandler([](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
            CloseInterceptor& close = interceptor();
            if (call.method == "init") {
                // The host hands its window's events to the engine's delegates; without an engine
                // (tests) the application's event filter sees them.
                if (!std::exchange(close.intercepting, true)) {
                    if (engine)
                        engine->addTopLevelEventDelegate(
                            [&close](QWidget* window, QEvent* event) { return close.eventFilter(window, event); });
                    else
                        qApp->installEventFilter(&close);
                }
                result->success();
            } else if (call.method == "closeWindow") {
                close.closeWindow();
                result->success();
            } else {
                result->notImplemented();
            }
        });
    engine::EventChannel("vantrel/window_close/events")
        .setStreamHandler({ [](engine::EventSink sink) { interceptor().sink = std::move(sink); },
            [] { interceptor().sink = nullptr; } });
}
