/*
 * Wraps runScreenBenchmarks with callbacks that build and destroy one Navigator, and clears a
 * finished screen off it.
 */
#include "navigator_bench_main.h"

#include "kit/dialogs/navigator.h"
#include "kit/dialogs/toast.h"
#include "support/top_dialog.h"
#include "screen_bench_main.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <memory>

void leaveTopScreen(Navigator& navigator)
{
    finishAllDialogs();
    navigator.pop();
    // Objects queued with deleteLater are destroyed here, without waiting for an event loop to
    // reach them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int runNavigatorBenchmarks(int argc, char** argv, const std::function<void(Navigator&)>& prepare)
{
    std::unique_ptr<Navigator> navigator;
    const auto setUp = [&navigator, &prepare] {
        navigator = std::make_unique<Navigator>();
        navigator->resize(1280, 800);
        navigator->push(new QWidget);
        navigator->show();
        Navigator::setRoot(navigator.get());
        Toast::setHost(navigator.get());
        prepare(*navigator);
    };
    const auto tearDown = [&navigator] {
        // Both setters were given the raw pointer, so they are cleared before reset() destroys the
        // navigator.
        Toast::setHost(nullptr);
        Navigator::setRoot(nullptr);
        navigator.reset();
    };
    return runScreenBenchmarks(argc, argv, setUp, tearDown);
}
