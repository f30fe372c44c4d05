#pragma once

#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/navigator.h"
#include "kit/dialogs/toast.h"
#include "screen_bench_main.h"

#include <QWidget>
#include <functional>
#include <memory>

// Closes the dialogs and takes the top screen off the navigator, deleted at once.
inline void leaveTopScreen(Navigator& navigator)
{
    while (ModalDialog* dialog = ModalDialog::topmost())
        dialog->finish();
    navigator.pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main of a benchmark program that pushes screens as the program does: runScreenBenchmarks with a
// shown 1280 x 800 navigator as the root and the toasts' host, a blank page at its bottom to return
// to. `prepare` gets the navigator before the benchmarks run (registering them, say).
inline int runNavigatorBenchmarks(int argc, char** argv, const std::function<void(Navigator&)>& prepare)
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
        Toast::setHost(nullptr);
        Navigator::setRoot(nullptr);
        navigator.reset();
    };
    return runScreenBenchmarks(argc, argv, setUp, tearDown);
}
