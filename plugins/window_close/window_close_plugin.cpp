#include "plugins/window_close/window_close_plugin.h"

#include "engine/method_call.h"
#include "engine/method_channel.h"
#include "engine/ui_engine.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace {

// Holds the window's close back and asks the application instead; "closeWindow" lets it through.
class CloseInterceptor final : public QObject {
public:
    bool intercepting = false;
    bool allowClose = false;
    engine::EventSink sink;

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

    void closeWindow()
    {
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
